/*
 * Checks EaseValue, which maps a share of time to a share of progress, in two ways. A table pins
 * single points strictly between 0 and 1 to values computed from the formulas, and a sweep over
 * the enumeration checks the two ends and the clamp above 1. The in-out curves are also checked
 * against their own mirror image, which covers the ones the table leaves out, such as InOutQuart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EaseValue;

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Values of the standard curves worked out by hand from their formulas.
const std::vector<EaseCase> kCases = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.25f, 0.38268343f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.25f, 0.82322330f},
    {Ease::InOutExpo, 0.5f, 0.5f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::InElastic, 0.75f, 0.08838835f},
    {Ease::OutElastic, 0.25f, 0.91161165f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::InOutBounce, 0.5f, 0.5f},
};

// OutBounce at 0.2 shows how a row is derived: its first arc is 7.5625 * t * t, so 7.5625 * 0.04 =
// 0.3025.
TEST(EaseTest, ValuesAtFixedPointsMatchTheirFormulas) {
    for (const auto& c : kCases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndInOutIsSymmetric) {
    const std::vector<Ease> inOut = {Ease::InOutSine,    Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                                     Ease::InOutQuint,   Ease::InOutExpo,  Ease::InOutCirc,  Ease::InOutBack,
                                     Ease::InOutElastic, Ease::InOutBounce};
    // The walk goes by integer value, so it relies on Linear being the lowest enumerator,
    // InOutBounce the highest, and no gaps between them.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-6f) << e;
        EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-6f) << e;
        // Outside [0, 1] the curve holds its ends.
        EXPECT_NEAR(EaseValue(ease, 1.5f), 1.0f, 1e-6f) << e;
    }
    // Point symmetry about (0.5, 0.5) means f(t) + f(1 - t) = 1: InOutQuad gives 0.125 at 0.25 and
    // 0.875 at 0.75.
    for (Ease ease : inOut)
        for (float t : {0.1f, 0.3f, 0.45f})
            EXPECT_NEAR(EaseValue(ease, t) + EaseValue(ease, 1.0f - t), 1.0f, 1e-5f)
                << static_cast<int>(ease);
}

}  // namespace
