/*
 * Makes clips from asset files by handing their text to the loader, and puts each clip's events in
 * time order on construction.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/AnimationLoader.h"

namespace engine {

std::shared_ptr<AnimationClip> AnimationClip::FromFile(const AssetFile& file) {
    return AnimationLoader::ParseClipText(file.name, file.bytes, file.Where());
}

// A negative or NaN length becomes 0.
AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<ClipEvent> events)
    : name_(std::move(name)), length_(std::max(0.0f, length)), loop_(loop), events_(std::move(events)) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

}  // namespace engine
