#pragma once

#include <string>

#include "engine/content/AssetType.h"

namespace engine {

// One file of an opened bundle, read into memory when the bundle was opened.
struct AssetFile {
    std::string bundle;  // the bundle's name
    std::string name;    // the asset's name as the file spells it ("Crate" of "Crate.prefab.json")
    AssetType type = AssetType::Configs;
    std::string path;   // inside the bundle, with "/" between folders
    std::string bytes;  // the whole file

    // "bundle/path", for messages.
    std::string Where() const { return bundle + "/" + path; }
};

}  // namespace engine
