/*
 * Exercises a weighted draw that moves weight between its items after a draw, so that the observed
 * shares keep close to the configured ones. Chance comes from engine::Random, which the tests seed
 * where the outcome matters, and the working weights are read back through Items().
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "framework/random/RFakeRandom.h"

namespace {

using Ruvan::RFakeRandom;

TEST(FakeRandomTest, WeightFlowsFromTheDrawnItem) {
    // Find a seed whose first draw is A, then follow the worked example.
    RFakeRandom<std::string> draw;
    draw.AddItem(0.5f, "A");
    draw.AddItem(0.5f, "B");
    std::uint64_t seed = 1;
    // Stops at the first seed whose first value falls in A's half. Looking at that value uses it
    // up, so the same seed is set again before Roll.
    for (;; ++seed) {
        engine::Random::Seed(seed);
        if (engine::Random::Range(0.0f, 1.0f) < 0.5f) break;
    }
    engine::Random::Seed(seed);
    EXPECT_EQ(draw.Roll(), "A");
    EXPECT_FLOAT_EQ(draw.Items()[0].pro, 0.0f);
    EXPECT_FLOAT_EQ(draw.Items()[1].pro, 1.0f);
    EXPECT_EQ(draw.Roll(), "B");  // A has no weight left
    EXPECT_FLOAT_EQ(draw.Items()[1].realPro, 0.5f);
    EXPECT_EQ(draw.Roll(), "B");  // no weight moved after the second draw
    // B now has 2 of 3 draws, 2/3 against its configured 1/2. The excess of 1/6 goes from B to A,
    // giving 1 - 1/6 = 5/6 and 1/6.
    EXPECT_NEAR(draw.Items()[1].pro, 5.0f / 6.0f, 1e-5f);
    EXPECT_NEAR(draw.Items()[0].pro, 1.0f / 6.0f, 1e-5f);
}

TEST(FakeRandomTest, FrequenciesStayCloseToTheConfiguredOnes) {
    engine::Random::Seed(99);
    RFakeRandom<int> draw;
    draw.AddItem(0.2f, 1);
    draw.AddItem(0.3f, 2);
    draw.AddItem(0.5f, 3);
    std::map<int, int> counts;
    for (int i = 0; i < 1000; ++i)
        ++counts[draw.Roll()];
    // A band of 20 is narrow: independent draws at 0.5 would have a standard deviation of about 16
    // over 1000 rolls.
    EXPECT_NEAR(counts[1], 200, 20);
    EXPECT_NEAR(counts[2], 300, 20);
    EXPECT_NEAR(counts[3], 500, 20);
}

TEST(FakeRandomTest, AddRemoveAndEmpty) {
    engine::LogCapture log;
    RFakeRandom<int> draw;
    EXPECT_EQ(draw.RollIndex(), -1);
    EXPECT_EQ(draw.Roll(), 0);
    draw.AddItem(0.2f, 7);
    draw.AddItem(0.9f, 7);  // already present: nothing changes
    EXPECT_EQ(draw.GetItemCount(), 1);
    EXPECT_FLOAT_EQ(draw.Items()[0].initPro, 0.2f);
    draw.AddItem(0.3f, 8);
    draw.AddItem(0.5f, 9);
    draw.RemoveItem(7);
    EXPECT_FALSE(draw.Contains(7));
    EXPECT_EQ(draw.GetItemCount(), 2);
    EXPECT_EQ(draw.Items()[0].t, 8);
    EXPECT_EQ(draw.Items()[1].t, 9);
    draw.RemoveItem(7);  // absent: nothing
    // The two remaining items were added with 0.3 and 0.5, which do not add up to 1, yet a roll
    // must still land on one of them.
    const int index = draw.RollIndex();
    EXPECT_TRUE(index == 0 || index == 1);
    draw.Check();
    EXPECT_TRUE(log.Contains("Check: 0 8 real:"));
}

}  // namespace
