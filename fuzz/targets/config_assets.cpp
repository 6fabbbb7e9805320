// The configuration assets read from JSON: the screens' configuration, the save-store
// configuration, render materials and the content's layer names.

#include "engine/content/AssetFile.h"
#include "engine/content/ContentFolder.h"
#include "engine/render/Material.h"
#include "framework/save/RDataConfig.h"
#include "framework/ui/RUIConfig.h"
#include "fuzz/FuzzTarget.h"

namespace {

engine::AssetFile File(const char* name, engine::AssetType type, const char* path, std::string_view input) {
    return engine::AssetFile{"configs", name, type, path, std::string(input)};
}

}  // namespace

STONETOWER_FUZZ_TARGET(input) {
    Ruvan::RUIConfig::FromFile(File("RUIConfig", engine::AssetType::Configs, "RUIConfig.json", input));
    Ruvan::RDataConfig::FromJson(input, "RDataConfig.json");
    engine::Material::FromFile(File("Fuzzed", engine::AssetType::Materials, "Fuzzed.mat.json", input));
    engine::ContentFolder::LoadLayerNames(input);
}
