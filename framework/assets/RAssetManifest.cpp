/*
 * Holds the tables from asset to bundle and converts them to and from JSON. When authoring,
 * ClearCfg empties the tables, RecordObjAB fills both of them per asset, and SetCfgFinish must
 * come last because it derives the count from the finished lists. FromJson checks the structure as
 * it reads and gives up at the first entry that doesn't fit.
 */
#include "framework/assets/RAssetManifest.h"

#include <algorithm>

#include "engine/content/AssetName.h"
#include "engine/services/JsonText.h"
#include "framework/save/RJsonInteger.h"

namespace Ruvan {

void RAssetManifest::ClearCfg() {
    abCount = 0;
    objectABDic.clear();
    assetTypeABDic.clear();
}

// The asset name is stored as given. RAssetManager looks names up in lower case, so objName has to
// arrive in lower case to be found.
void RAssetManifest::RecordObjAB(AssetTypeEnum assetType, const std::string& ABName,
                                 const std::string& objName) {
    const std::string bundle = engine::AssetName::Lower(ABName);
    std::vector<std::string>& bundles = assetTypeABDic[assetType];
    // A bundle holding many assets of one type is listed once, at the place where it was first
    // recorded, which sets the load order.
    if (std::find(bundles.begin(), bundles.end(), bundle) == bundles.end()) bundles.push_back(bundle);
    objectABDic[assetType].try_emplace(objName, bundle);
}

void RAssetManifest::SetCfgFinish() {
    // Counted from zero, so repeated calls give the same result. Two bundles under Prefabs and one
    // under Textures give 3.
    abCount = 0;
    for (const auto& [type, bundles] : assetTypeABDic)
        abCount += static_cast<int>(bundles.size());
}

nlohmann::json RAssetManifest::ToJson() const {
    nlohmann::json types = nlohmann::json::object();
    for (const auto& [type, bundles] : assetTypeABDic)
        types[std::string(engine::AssetTypeName(type))] = bundles;
    nlohmann::json objects = nlohmann::json::object();
    for (const auto& [type, names] : objectABDic)
        objects[std::string(engine::AssetTypeName(type))] = names;
    return nlohmann::json{{"abCount", abCount}, {"assetTypeABDic", types}, {"objectABDic", objects}};
}

// Fills a local manifest and returns it only when complete, so a caller never gets a partly read
// one. The error text names the entry that stopped the reading.
std::optional<RAssetManifest> RAssetManifest::FromJson(const std::string& text, std::string& error) {
    const nlohmann::json json = engine::JsonText::Parse(text);
    if (!json.is_object() || !json.contains("abCount") || !json["abCount"].is_number_integer() ||
        !json.contains("assetTypeABDic") || !json["assetTypeABDic"].is_object() ||
        !json.contains("objectABDic") || !json["objectABDic"].is_object()) {
        error = "not a JSON object with abCount, assetTypeABDic and objectABDic";
        return std::nullopt;
    }
    RAssetManifest manifest;
    // Being a JSON integer is not enough: the value must also convert to int and not be negative.
    const auto count = JsonInteger<int>(json["abCount"]);
    if (!count || *count < 0) {
        error = "abCount: " + json["abCount"].dump() + " is not a bundle count (an integer, 0 or more)";
        return std::nullopt;
    }
    manifest.abCount = *count;
    for (const auto& [typeName, bundles] : json["assetTypeABDic"].items()) {
        const auto type = engine::AssetTypeFromName(typeName);
        if (!type || !bundles.is_array()) {
            error = "assetTypeABDic: \"" + typeName + "\" is not an asset type with a list of bundles";
            return std::nullopt;
        }
        for (const auto& bundle : bundles) {
            if (!bundle.is_string()) {
                error = "assetTypeABDic: " + typeName + " lists a bundle that is not a name";
                return std::nullopt;
            }
            // The type's key appears with its first bundle, so a type with an empty list leaves no
            // entry.
            manifest.assetTypeABDic[*type].push_back(bundle.get<std::string>());
        }
    }
    for (const auto& [typeName, names] : json["objectABDic"].items()) {
        const auto type = engine::AssetTypeFromName(typeName);
        if (!type || !names.is_object()) {
            error = "objectABDic: \"" + typeName + "\" is not an asset type with a table of names";
            return std::nullopt;
        }
        for (const auto& [name, bundle] : names.items()) {
            if (!bundle.is_string()) {
                error = "objectABDic: " + typeName + "." + name + " is not a bundle name";
                return std::nullopt;
            }
            // Unlike RecordObjAB, this stores bundle names with their case as written;
            // RAssetManager lower-cases them on use.
            manifest.objectABDic[*type][name] = bundle.get<std::string>();
        }
    }
    return manifest;
}

}  // namespace Ruvan
