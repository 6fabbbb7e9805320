/*
 * Computes easing curves as pure functions of progress, with no state between calls. EaseValue
 * clamps the progress once and selects a formula. Out forms are the in forms turned about the
 * centre, 1 - in(1 - x), and in-out forms squeeze an in curve into the first half and an out curve
 * into the second, meeting at 0.5.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// InOutBack halves each curve's height; the larger constant, about 2.595, keeps its overshoot near
// a tenth all the same.
constexpr float kBackInOut = kBack * 1.525f;

// Four arcs of one parabola, n being d squared, that meet at height 1. Each later arc shifts x to
// its own centre and adds its lowest height: at x = 0.5 the second gives 0.015625 + 0.75 =
// 0.765625.
float OutBounce(float x) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (x < 1.0f / d) return n * x * x;
    if (x < 2.0f / d) {
        x -= 1.5f / d;
        return n * x * x + 0.75f;
    }
    if (x < 2.5f / d) {
        x -= 2.25f / d;
        return n * x * x + 0.9375f;
    }
    x -= 2.625f / d;
    return n * x * x + 0.984375f;
}

// Plain repeated multiplication for the small whole exponents used here; n of 0 or less gives 1.
float Pow(float x, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= x;
    return r;
}

// The in, out and in-out forms of x^n.
float InPower(float x, int n) {
    return Pow(x, n);
}
float OutPower(float x, int n) {
    return 1.0f - Pow(1.0f - x, n);
}
float InOutPower(float x, int n) {
    // The factor 2^(n-1) brings the first half to 0.5 at the middle. For n = 3, x = 0.25 gives 4 *
    // 0.015625 = 0.0625, and 0.75 gives 1 - 0.125 / 2 = 0.9375.
    return x < 0.5f ? Pow(2.0f, n - 1) * Pow(x, n) : 1.0f - Pow(-2.0f * x + 2.0f, n) / 2.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The range matters beyond the ends: it keeps the square roots of the Circ curves real and
    // lets the exact comparisons with 0 and 1 below match.
    const float x = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return x;
        case Ease::InSine:
            return EaseInSine(x);
        case Ease::OutSine:
            return std::sin(x * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * x) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPower(x, 2);
        case Ease::OutQuad:
            return OutPower(x, 2);
        case Ease::InOutQuad:
            return InOutPower(x, 2);
        case Ease::InCubic:
            return InPower(x, 3);
        case Ease::OutCubic:
            return OutPower(x, 3);
        case Ease::InOutCubic:
            return InOutPower(x, 3);
        case Ease::InQuart:
            return InPower(x, 4);
        case Ease::OutQuart:
            return OutPower(x, 4);
        case Ease::InOutQuart:
            return InOutPower(x, 4);
        case Ease::InQuint:
            return InPower(x, 5);
        case Ease::OutQuint:
            return OutPower(x, 5);
        case Ease::InOutQuint:
            return InOutPower(x, 5);
        case Ease::InExpo:
            // The power never reaches 0: at x = 0 it would still give 2^-10, about 0.001, so the
            // start would jump.
            return x == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f);
        case Ease::OutExpo:
            // Likewise the formula stops at about 0.999, so the end is set exactly to finish the
            // tween on its target.
            return x == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * x);
        case Ease::InOutExpo:
            if (x == 0.0f || x == 1.0f) return x;
            return x < 0.5f ? std::pow(2.0f, 20.0f * x - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * x + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - x * x);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (x - 1.0f) * (x - 1.0f));
        case Ease::InOutCirc:
            return x < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * x * x)) / 2.0f
                            : (std::sqrt(1.0f - Pow(-2.0f * x + 2.0f, 2)) + 1.0f) / 2.0f;
        case Ease::InBack:
            return (kBack + 1.0f) * x * x * x - kBack * x * x;
        case Ease::OutBack:
            return 1.0f + (kBack + 1.0f) * Pow(x - 1.0f, 3) + kBack * Pow(x - 1.0f, 2);
        case Ease::InOutBack:
            return x < 0.5f
                       ? (Pow(2.0f * x, 2) * ((kBackInOut + 1.0f) * 2.0f * x - kBackInOut)) / 2.0f
                       : (Pow(2.0f * x - 2.0f, 2) * ((kBackInOut + 1.0f) * (x * 2.0f - 2.0f) + kBackInOut) +
                          2.0f) /
                             2.0f;
        case Ease::InElastic: {
            if (x == 0.0f || x == 1.0f) return x;
            // One swing spans 3 units of 10x, or 0.3 of the progress; in InOutElastic it is 4.5
            // units of 20x, or 0.225.
            constexpr float c = 2.0f * kPi / 3.0f;
            return -std::pow(2.0f, 10.0f * x - 10.0f) * std::sin((10.0f * x - 10.75f) * c);
        }
        case Ease::OutElastic: {
            if (x == 0.0f || x == 1.0f) return x;
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::pow(2.0f, -10.0f * x) * std::sin((10.0f * x - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            // The formulas miss both ends slightly, so these are returned as they are.
            if (x == 0.0f || x == 1.0f) return x;
            constexpr float c = 2.0f * kPi / 4.5f;
            return x < 0.5f
                       ? -(std::pow(2.0f, 20.0f * x - 10.0f) * std::sin((20.0f * x - 11.125f) * c)) / 2.0f
                       : (std::pow(2.0f, -20.0f * x + 10.0f) * std::sin((20.0f * x - 11.125f) * c)) / 2.0f +
                             1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - x);
        case Ease::OutBounce:
            return OutBounce(x);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at half height: x = 0.25 gives (1 - 0.765625) / 2,
            // about 0.117.
            return x < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * x)) / 2.0f
                            : (1.0f + OutBounce(2.0f * x - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enumerators, which is eased linearly.
    return x;
}

}  // namespace engine
