/*
 * Asks the opened bundles in opening order, so an earlier bundle hides a later one's asset of the
 * same name and category.
 */
#include "engine/content/Assets.h"

namespace engine {

std::shared_ptr<AssetBundle> Assets::FindBundle(std::string_view name, AssetType type) {
    for (const auto& bundle : BundleDownloader::Current().Opened())
        if (bundle->Contains(name, type)) return bundle;
    return nullptr;
}

}  // namespace engine
