#include "engine/content/JsonAsset.h"

#include "engine/services/Log.h"

namespace engine {

std::shared_ptr<JsonAsset> JsonAsset::FromFile(const AssetFile& file) {
    try {
        return std::make_shared<JsonAsset>(file.name, file.Where(), nlohmann::json::parse(file.bytes));
    } catch (const nlohmann::json::exception& e) {
        Log::Error(file.Where() + ": not valid JSON: " + e.what());
        return nullptr;
    }
}

}  // namespace engine
