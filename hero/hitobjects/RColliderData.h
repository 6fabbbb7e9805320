#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "hero/hitobjects/RHitObjectManager.h"

namespace Ruvan {

struct RHitObjectDataData;

// The shape and movement of a hit object, a value inside it; all zero when the hit object is built.
struct RColliderData {
    // First the three every step of a hit object reads (it lies after the object's hot fields).
    RHitObjectManager::ColliderTypeEnum colliderType{};
    RHitObjectManager::MoveTypeEnum moveType{};
    float radius = 0.0f;
    // Sector opening, spin rate in degrees per second, a beam's aim switch, a swing's parry arc.
    float angle = 0.0f;
    // Box half extents.
    engine::Vector3 size{0.0f};
    // Units hit before it ends; 0 for no limit.
    std::int32_t targetCount = 0;
    std::int32_t subItemType = 0;
    std::int32_t subItemCount = 0;
    // The weapon that made it; 0 when it was made by type.
    std::int32_t ItemType = 0;
    // Unit type left where a thrown object lands; 0 for none.
    std::int32_t unitType = 0;

    // The shape, movement, target count and sub items of a hit-object row; ItemType and unitType
    // are the factory's.
    void FromRow(const RHitObjectDataData& row);
};

}  // namespace Ruvan
