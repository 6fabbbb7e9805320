// The asset manifest ("manifest.json" at the top of the content folder), and what the manifest
// tool would write for it.

#include "framework/assets/RAssetManifest.h"
#include "fuzz/FuzzTarget.h"

STONETOWER_FUZZ_TARGET(input) {
    std::string error;
    const auto manifest = Ruvan::RAssetManifest::FromJson(std::string(input), error);
    if (!manifest) return;
    fuzz::FuzzEnvironment::Require(manifest->abCount >= 0, "a manifest counts no fewer than 0 bundles");
    const auto again = Ruvan::RAssetManifest::FromJson(manifest->ToJson().dump(), error);
    fuzz::FuzzEnvironment::Require(again && again->objectABDic == manifest->objectABDic &&
                                       again->assetTypeABDic == manifest->assetTypeABDic &&
                                       again->abCount == manifest->abCount,
                                   "a written manifest reads back as it was");
}
