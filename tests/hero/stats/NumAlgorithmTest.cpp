/*
 * Checks the hero's speed, damage and ranged-interval curves as pure functions of their points,
 * with no fixture or scene. One test compares chosen inputs, clamps included, with values worked
 * out by hand; the other compares results just either side of zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "hero/stats/NumAlgorithm.h"

namespace {

using Ruvan::NumAlgorithm;

// Holds a finished result rather than a call, so curves taking one argument and three share one
// table.
struct Case {
    const char* what;
    float got;
    float expected;
};

TEST(NumAlgorithmTest, EdgeValuesOfTheThreeCurves) {
    // The third damage argument scales the whole sum: (0, 1, 2) gives (2 + 1) x 2 = 6, and (10000,
    // 0, 2) would give about 320 without its clamp.
    const Case cases[] = {
        {"speed at 0 points, the positive branch", NumAlgorithm::GetSpeed(0.0f),
         1.187f * std::sqrt(2.3f) + 3.7f},
        {"speed at 100 points, clamped", NumAlgorithm::GetSpeed(100.0f), 12.0f},
        {"speed at -100 points, clamped", NumAlgorithm::GetSpeed(-100.0f), 2.0f},
        {"speed at -1 point", NumAlgorithm::GetSpeed(-1.0f), 7.2f - 1.7f * std::sqrt(2.0f)},
        {"damage (0, 0, 1)", NumAlgorithm::GetDamage(0.0f, 0.0f, 1.0f), 2.0f},
        {"damage (4, 0, 1)", NumAlgorithm::GetDamage(4.0f, 0.0f, 1.0f), 2.0f + std::sqrt(10.0f)},
        {"damage (0, 0, 0), the lower clamp", NumAlgorithm::GetDamage(0.0f, 0.0f, 0.0f), 0.1f},
        // (2 + sqrt(2500)) x 2 = 104 stays below the clamp; ten times the points reach it.
        {"damage (1000, 0, 2)", NumAlgorithm::GetDamage(1000.0f, 0.0f, 2.0f), 104.0f},
        {"damage (10000, 0, 2), the upper clamp", NumAlgorithm::GetDamage(10000.0f, 0.0f, 2.0f), 200.0f},
        {"damage (0, 1, 2)", NumAlgorithm::GetDamage(0.0f, 1.0f, 2.0f), 6.0f},
        {"damage (-1, 0, 1), the negative branch", NumAlgorithm::GetDamage(-1.0f, 0.0f, 1.0f), 2.447f - 1.0f},
        {"interval at 0 points", NumAlgorithm::GetRangeAttackRate(0.0f), 1.0f / 1.8f},
        {"interval at 10 points", NumAlgorithm::GetRangeAttackRate(10.0f), 1.0f / (1.5f + std::sqrt(7.09f))},
        {"interval at -10 points, r clamped up to 0.2", NumAlgorithm::GetRangeAttackRate(-10.0f), 5.0f},
        {"interval at very many points", NumAlgorithm::GetRangeAttackRate(1e6f), 0.1f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.got, c.expected, 1e-4f) << c.what;
    // Plain decimals pin the zero-point results apart from the formulas in the table: 1.187 x
    // sqrt(2.3) + 3.7 is about 5.5002.
    EXPECT_NEAR(NumAlgorithm::GetSpeed(0.0f), 5.5002f, 1e-4f);
    EXPECT_NEAR(NumAlgorithm::GetRangeAttackRate(0.0f), 0.5556f, 1e-4f);
}

// Both branches meet at zero, so a hero whose points cross zero sees no jump.
TEST(NumAlgorithmTest, BranchesMeetAtZero) {
    const float tiny = 1e-6f;
    EXPECT_NEAR(NumAlgorithm::GetSpeed(-tiny), NumAlgorithm::GetSpeed(tiny), 1e-3f);
    // Damage needs the wider tolerance because its root is steep at zero: sqrt(2.5 x 0.000001) is
    // already about 0.0016.
    EXPECT_NEAR(NumAlgorithm::GetDamage(-tiny, 0.0f, 1.0f), NumAlgorithm::GetDamage(tiny, 0.0f, 1.0f), 5e-3f);
    EXPECT_NEAR(NumAlgorithm::GetRangeAttackRate(-tiny), NumAlgorithm::GetRangeAttackRate(tiny), 1e-3f);
}

}  // namespace
