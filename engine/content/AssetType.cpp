/*
 * Maps categories to names and back through kAssetTypeNames, and file names to a category and
 * asset name through kEndings, by linear scans in which the first match wins.
 */
#include "engine/content/AssetType.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Longer endings first, so ".prefab.json" wins over ".json".
constexpr std::array<std::pair<std::string_view, AssetType>, 22> kEndings{{
    {".prefab.json", AssetType::Prefabs},
    {".terrain.json", AssetType::Terrain},
    {".always.json", AssetType::AlwaysInclude},
    {".shader.json", AssetType::Shaders},
    {".anim.json", AssetType::Anims},
    {".mesh.json", AssetType::Models},
    {".mat.json", AssetType::Materials},
    {".jpeg", AssetType::Textures},
    {".flac", AssetType::Sounds},
    {".json", AssetType::Configs},
    {".obj", AssetType::Models},
    {".png", AssetType::Textures},
    {".jpg", AssetType::Textures},
    {".bmp", AssetType::Textures},
    {".wav", AssetType::Sounds},
    {".ogg", AssetType::Sounds},
    {".mp3", AssetType::Sounds},
    {".ttf", AssetType::Fonts},
    {".otf", AssetType::Fonts},
    {".ttc", AssetType::Fonts},
    {".csv", AssetType::Configs},
    {".txt", AssetType::Configs},
}};

}  // namespace

std::string_view AssetTypeName(AssetType type) {
    for (const auto& [t, name] : kAssetTypeNames)
        if (t == type) return name;
    // Reached by a value without an entry, such as one cast from a number; AssetTypeFromName does
    // not turn "Unknown" back into a category.
    return "Unknown";
}

// The match is exact, case included: "Prefabs" is found, "prefabs" gives nothing.
std::optional<AssetType> AssetTypeFromName(std::string_view name) {
    for (const auto& [t, n] : kAssetTypeNames)
        if (n == name) return t;
    return std::nullopt;
}

std::optional<AssetFileKind> AssetFileKind::Of(std::string_view fileName) {
    if (fileName.empty() || fileName.front() == '.') return std::nullopt;
    for (const auto& [ending, type] : kEndings) {
        // "Run.anim.json" meets ".anim.json" before ".json" and becomes Anims with the name "Run".
        // Case counts, so "Crate.PNG" matches no ending.
        if (fileName.size() > ending.size() && fileName.ends_with(ending))
            return AssetFileKind{type, std::string(fileName.substr(0, fileName.size() - ending.size()))};
    }
    return std::nullopt;
}

}  // namespace engine
