/*
 * Holds one process-wide content folder, which starts as the compiled-in default, and builds
 * bundle and resource paths below it. Names must pass AssetName::IsSafe before they are joined to
 * the folder. Layer names are read as a resource, parsed as JSON and handed to Layers.
 */
#include "engine/content/ContentFolder.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/content/AssetName.h"
#include "engine/core/Layers.h"
#include "engine/services/Files.h"
#include "engine/services/JsonText.h"
#include "engine/services/Log.h"

#ifndef STONETOWER_CONTENT_DIR
#define STONETOWER_CONTENT_DIR "content"
#endif

namespace engine {
namespace {

// A function-local static, so the path is ready even when another file's static initialiser asks
// for it.
std::filesystem::path& Current() {
    static std::filesystem::path path = ContentFolder::Default();
    return path;
}

}  // namespace

std::filesystem::path ContentFolder::Default() {
    return std::filesystem::path(STONETOWER_CONTENT_DIR);
}

void ContentFolder::Set(const std::filesystem::path& path) {
    Current() = path;
}

// The reference is to the current path itself, so a later Set changes what its holder sees.
const std::filesystem::path& ContentFolder::Path() {
    return Current();
}

std::optional<std::filesystem::path> ContentFolder::BundlePath(std::string_view bundleName) {
    if (!AssetName::IsSafe(bundleName)) return std::nullopt;
    return Current() / "bundles" / std::string(bundleName);
}

std::optional<std::string> ContentFolder::ReadResource(std::string_view fileName) {
    if (!AssetName::IsSafe(fileName)) return std::nullopt;
    return Files::Read(Current() / std::string(fileName));
}

bool ContentFolder::LoadLayerNames() {
    const auto text = ReadResource("layers.json");
    // No readable file counts as success, since the layer names are optional.
    return !text || LoadLayerNames(*text);
}

bool ContentFolder::LoadLayerNames(std::string_view text) {
    const auto json = JsonText::Parse(text);
    if (!json.is_object()) {
        Log::Error("layers.json: not a JSON object of layer numbers and names");
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : json.items()) {
        int layer = -1;
        // The whole key must be a number: "8" gives layer 8, "8a" stops at the a and is refused,
        // and "-1" parses but fails the range test.
        const auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), layer);
        if (ec != std::errc() || ptr != key.data() + key.size() || layer < 0 || layer >= Layers::kCount ||
            !value.is_string()) {
            Log::Error("layers.json: \"" + key + "\" is not a layer number 0-31 with a name");
            ok = false;
            // One bad entry does not hold back the rest: good entries are set even when the result
            // is false.
            continue;
        }
        Layers::SetName(layer, value.get<std::string>());
    }
    return ok;
}

}  // namespace engine
