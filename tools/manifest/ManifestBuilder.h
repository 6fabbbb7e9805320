#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/assets/RAssetManifest.h"

namespace tools {

// Builds the asset manifest of the current content folder from its bundle folders, through the asset
// manager's authoring operations: bundles in name order, each file's asset type from its name.
// Needs a current runtime (bundles are opened the way the game opens them).
class ManifestBuilder {
  public:
    // Nothing, with the problems in `errors`, when a bundle cannot be opened, a bundle's name is not
    // lower case, or two bundles hold an asset of one name and type.
    static std::optional<Ruvan::RAssetManifest> Build(std::vector<std::string>& errors);
    // The text of manifest.json for a manifest.
    static std::string Text(const Ruvan::RAssetManifest& manifest);
};

}  // namespace tools
