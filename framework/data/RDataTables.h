/*
 * Binds each row type to a concrete asset class that can be loaded by name. Each class passes
 * itself to RDataTable, so FromFile returns a pointer to that very class, and FillTable finds the
 * row type and the asset name through it.
 */
#pragma once

#include "framework/data/RDataTable.h"
#include "framework/data/RGameEventDataData.h"
#include "framework/data/RHitObjectDataData.h"
#include "framework/data/RItemDataData.h"
#include "framework/data/RItemPoolDataData.h"
#include "framework/data/RLevelDataData.h"
#include "framework/data/RUnitDataData.h"

namespace Ruvan {

// The six table assets, each found among the configuration assets under its class name.
class RHitObjectData final : public RDataTable<RHitObjectData, RHitObjectDataData> {
  public:
    // Used both to load the asset and to name its dictionary, so it has to match the asset;
    // renaming the class alone does not change the lookup.
    static constexpr const char* kAssetName = "RHitObjectData";
};
class RUnitData final : public RDataTable<RUnitData, RUnitDataData> {
  public:
    static constexpr const char* kAssetName = "RUnitData";
};
class RItemData final : public RDataTable<RItemData, RItemDataData> {
  public:
    static constexpr const char* kAssetName = "RItemData";
};
class RItemPoolData final : public RDataTable<RItemPoolData, RItemPoolDataData> {
  public:
    static constexpr const char* kAssetName = "RItemPoolData";
};
class RLevelData final : public RDataTable<RLevelData, RLevelDataData> {
  public:
    static constexpr const char* kAssetName = "RLevelData";
};
class RGameEventData final : public RDataTable<RGameEventData, RGameEventDataData> {
  public:
    static constexpr const char* kAssetName = "RGameEventData";
};

}  // namespace Ruvan
