/*
 * Checks the path GBM computes from its public settings, from a single point through a flat line
 * to a random walk. The random steps draw on engine::Random, so seeding it alike before two calls
 * gives equal paths.
 */
#include <gtest/gtest.h>

#include "engine/services/Random.h"
#include "framework/random/GBM.h"

namespace {

TEST(GbmTest, OneSampleIsTheStartingPoint) {
    Ruvan::GBM gbm;
    gbm.NumberOfSamples = 1;
    gbm.InitialValue = 3.0f;
    gbm.YMultiplier = 2.0f;
    gbm.YOffset = 1.0f;
    const auto path = gbm.GetGBMPath();
    ASSERT_EQ(path.size(), 1u);
    // The starting y is 3 * 2 + 1 = 7: multiplied first, then offset.
    EXPECT_EQ(path[0], engine::Vector2(0.0f, 7.0f));
    gbm.NumberOfSamples = 0;  // still one point
    EXPECT_EQ(gbm.GetGBMPath().size(), 1u);
}

TEST(GbmTest, WithoutDriftOrVolatilityThePathIsFlat) {
    engine::Random::Seed(3);
    Ruvan::GBM gbm;
    gbm.NumberOfSamples = 5;
    gbm.InitialValue = 2.0f;
    gbm.YMultiplier = 1.0f;
    gbm.XLength = 10.0f;
    const auto path = gbm.GetGBMPath();
    ASSERT_EQ(path.size(), 5u);
    // Five samples make four steps, so x runs 0, 2.5, 5, 7.5, 10 and ends on XLength.
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_FLOAT_EQ(path[i].y, 2.0f);
        EXPECT_FLOAT_EQ(path[i].x, 2.5f * static_cast<float>(i));  // dt 0.25 times XLength
    }
}

TEST(GbmTest, VolatilityMovesThePathRepeatablyForASeed) {
    Ruvan::GBM gbm;
    gbm.NumberOfSamples = 20;
    gbm.Sigma = 0.5f;
    gbm.YMultiplier = 1.0f;
    engine::Random::Seed(11);
    const auto a = gbm.GetGBMPath();
    // Without this second seeding the next path would carry on from the random values the first
    // one left off at.
    engine::Random::Seed(11);
    const auto b = gbm.GetGBMPath();
    EXPECT_EQ(a, b);
    bool moved = false;
    for (const auto& p : a)
        moved = moved || p.y != 1.0f;
    EXPECT_TRUE(moved);
    for (const auto& p : a)
        EXPECT_GT(p.y, 0.0f);  // geometric: never below zero
}

}  // namespace
