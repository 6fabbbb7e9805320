#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// The standard easing curves. Each maps a tween's progress in [0, 1] to the share of the change
// applied; Back and Elastic overshoot, so a value may leave [0, 1] in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease of a tween that sets none (changeable per runtime with Tweens::SetDefaultEase).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The curve's value at progress t; t is clamped to [0, 1].
float EaseValue(Ease ease, float t);

// EaseValue(Ease::InSine, t), inlined for callers that ease thousands of values a frame.
inline float EaseInSine(float t) {
    const float x = std::clamp(t, 0.0f, 1.0f);
    return 1.0f - std::cos(x * std::numbers::pi_v<float> / 2.0f);
}

}  // namespace engine
