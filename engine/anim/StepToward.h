#pragma once

#include <algorithm>

namespace engine {

// `value` moved toward `target` by at most `step` (never past it): one frame of a weight fade.
inline float StepToward(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace engine
