#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/content/AssetFile.h"
#include "engine/content/AssetType.h"

namespace engine {

// The optional argument a clip event passes to its operation.
using ClipEventArgument = std::variant<std::monostate, int, float, std::string>;

// A point in a clip that calls an operation of the object playing it, by name.
struct ClipEvent {
    float time = 0.0f;
    std::string operation;
    ClipEventArgument argument;
};

// A clip as content describes it: a name, a length in seconds, whether it loops, and its events in
// time order. Immutable once made; players share it. In bundles a clip is a ".anim.json" file
// (AnimationLoader describes its fields).
class AnimationClip {
  public:
    static constexpr AssetType kAssetType = AssetType::Anims;
    // Null, with the error logged, when the file is not a valid clip.
    static std::shared_ptr<AnimationClip> FromFile(const AssetFile& file);

    // Events are kept sorted by time (equal times keep their order).
    AnimationClip(std::string name, float length, bool loop, std::vector<ClipEvent> events = {});

    const std::string& GetName() const { return name_; }
    float GetLength() const { return length_; }
    bool IsLooping() const { return loop_; }
    const std::vector<ClipEvent>& Events() const { return events_; }

  private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<ClipEvent> events_;
};

// What game code holds for a clip field; null is "no clip".
using ClipRef = std::shared_ptr<AnimationClip>;

}  // namespace engine
