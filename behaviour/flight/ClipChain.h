#pragma once

#include <functional>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/FadeMode.h"

namespace engine {
class AnimationState;
}

namespace Ruvan {

class RNPC;

// A clip played with a handler for its end: the handler clears the state's events first, so it
// runs once, then does what the caller asked.
class ClipChain {
  public:
    // Plays `clip` on the unit's player and sets `onEnd`; null (and no handler) without a player or
    // a clip.
    static engine::AnimationState* PlayThen(RNPC& unit, const engine::ClipRef& clip, float fade,
                                            engine::FadeMode mode, std::function<void()> onEnd);
};

}  // namespace Ruvan
