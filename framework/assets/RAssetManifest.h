#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/AssetType.h"

namespace Ruvan {

// The asset manifest: which bundle holds each asset, and the bundles of each asset type in load
// order. It is the built-in resource "RAssetManifest", stored as "manifest.json" at the top of the
// content folder and written by the manifest tool from the bundle folders.
class RAssetManifest {
  public:
    using AssetTypeEnum = engine::AssetType;

    static constexpr const char* kResourceName = "RAssetManifest";
    static constexpr const char* kFileName = "manifest.json";

    // Asset type -> (lower-case asset name -> bundle name).
    std::map<AssetTypeEnum, std::map<std::string, std::string>> objectABDic;
    // Asset type -> bundle names, in load order.
    std::map<AssetTypeEnum, std::vector<std::string>> assetTypeABDic;
    // Entries of all lists of assetTypeABDic (a bundle listed under two types counts twice).
    int abCount = 0;

    // The authoring operations.
    void ClearCfg();
    // The bundle name is lower-cased; the first bundle recorded for an asset name keeps it.
    void RecordObjAB(AssetTypeEnum assetType, const std::string& ABName, const std::string& objName);
    void SetCfgFinish();

    // {"abCount": n, "assetTypeABDic": {"Prefabs": [...]}, "objectABDic": {"Prefabs": {name: bundle}}},
    // asset types by name.
    nlohmann::json ToJson() const;
    // Nothing, with `error` set, when the text is not such a manifest.
    static std::optional<RAssetManifest> FromJson(const std::string& text, std::string& error);
};

}  // namespace Ruvan
