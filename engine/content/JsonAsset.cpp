/*
 * Parses a bundle file's bytes once and shares the result as an asset; a parse the library marks
 * as discarded becomes a logged error and null.
 */
#include "engine/content/JsonAsset.h"

#include "engine/services/JsonText.h"
#include "engine/services/Log.h"

namespace engine {

std::shared_ptr<JsonAsset> JsonAsset::FromFile(const AssetFile& file) {
    std::string problem;
    nlohmann::json json = JsonText::Parse(file.bytes, &problem);
    if (json.is_discarded()) {
        Log::Error(file.Where() + ": not valid JSON: " + problem);
        return nullptr;
    }
    return std::make_shared<JsonAsset>(file.name, file.Where(), std::move(json));
}

}  // namespace engine
