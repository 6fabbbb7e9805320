/*
 * Holds a mask's part paths and finds them by exact string match, so a parent path does not cover
 * its children; loading passes on the loader's null.
 */
#include "engine/anim/AnimationMask.h"

#include <algorithm>

#include "engine/anim/AnimationLoader.h"

namespace engine {

std::shared_ptr<AnimationMask> AnimationMask::FromFile(const AssetFile& file) {
    return AnimationLoader::ParseMaskText(file.name, file.bytes, file.Where());
}

AnimationMask::AnimationMask(std::string name, std::vector<std::string> parts)
    : name_(std::move(name)), parts_(std::move(parts)) {}

bool AnimationMask::Contains(const std::string& part) const {
    return std::find(parts_.begin(), parts_.end(), part) != parts_.end();
}

}  // namespace engine
