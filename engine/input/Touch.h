#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in this frame. Positions are screen pixels, origin bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    // Movement since the previous frame (zero in the frame the finger came down).
    Vector2 deltaPosition{0.0f};
    float deltaTime = 0.0f;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
