/*
 * Copies a file's bytes unchanged into a shared asset, without parsing or checking them.
 */
#include "engine/content/TextAsset.h"

namespace engine {

std::shared_ptr<TextAsset> TextAsset::FromFile(const AssetFile& file) {
    return std::make_shared<TextAsset>(file.name, file.Where(), file.bytes);
}

}  // namespace engine
