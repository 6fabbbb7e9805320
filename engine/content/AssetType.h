#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The categories of content. A file's category follows from the end of its file name (see
// AssetFileKind); the numbers are stable, since manifests and code refer to them.
enum class AssetType : int {
    Shaders = 0,
    Textures = 1,
    Sounds = 2,
    Models = 3,
    Anims = 4,
    AlwaysInclude = 5,
    Materials = 10,
    Fonts = 11,
    Terrain = 12,
    Prefabs = 20,
    Particles = 21,  // particle effects are object templates: no file has this category
    Configs = 30,
};

// Every category with its name, in ascending order of value.
inline constexpr std::array<std::pair<AssetType, std::string_view>, 12> kAssetTypeNames{{
    {AssetType::Shaders, "Shaders"},
    {AssetType::Textures, "Textures"},
    {AssetType::Sounds, "Sounds"},
    {AssetType::Models, "Models"},
    {AssetType::Anims, "Anims"},
    {AssetType::AlwaysInclude, "AlwaysInclude"},
    {AssetType::Materials, "Materials"},
    {AssetType::Fonts, "Fonts"},
    {AssetType::Terrain, "Terrain"},
    {AssetType::Prefabs, "Prefabs"},
    {AssetType::Particles, "Particles"},
    {AssetType::Configs, "Configs"},
}};

std::string_view AssetTypeName(AssetType type);
std::optional<AssetType> AssetTypeFromName(std::string_view name);

// What a file in a bundle holds, read from the end of its name (longest match first):
//   ".prefab.json" Prefabs, ".mat.json" Materials, ".anim.json" Anims, ".shader.json" Shaders,
//   ".mesh.json" and ".obj" Models, ".terrain.json" Terrain, ".always.json" AlwaysInclude,
//   ".png" ".jpg" ".jpeg" ".bmp" Textures, ".wav" ".ogg" ".mp3" ".flac" Sounds,
//   ".ttf" ".otf" ".ttc" Fonts, and ".json" ".csv" ".txt" Configs.
// The asset's name is the file name without that ending ("Crate.prefab.json" is "Crate").
struct AssetFileKind {
    AssetType type;
    std::string name;

    // Nothing for a file that holds no asset (an unknown ending, or a name starting with ".").
    static std::optional<AssetFileKind> Of(std::string_view fileName);
};

}  // namespace engine
