/*
 * Checks how RQuality turns three device facts into a tier, and how that tier is stored under the
 * "RQuality" preference and announced through QualityChangeEvent. Classify is tried as a plain
 * computation; the other tests go through Init, run by Start or called directly, or through
 * SetQuality. Each listener is added before the call whose announcement it is meant to catch.
 */
#include <gtest/gtest.h>

#include "engine/services/Preferences.h"
#include "framework/quality/RQuality.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace {

using Ruvan::RQuality;
using Q = RQuality::QualityEnum;

class QualityTest : public testing_support::FrameworkFixture {};

struct TierCase {
    int shaderLevel;
    Q tier;
};

// Level 30 is the lowest here that gives High, and 29 already falls to Mid. Level 20 stays at Mid,
// so a lower shader level alone does not lead to Low.
class QualityTierTest : public QualityTest, public testing::WithParamInterface<TierCase> {};

// With the default thresholds only the shader level decides.
TEST_P(QualityTierTest, DefaultThresholds) {
    EXPECT_EQ(RQuality::Instance()->Classify(8000, 2400, GetParam().shaderLevel), GetParam().tier);
}

INSTANTIATE_TEST_SUITE_P(Cases, QualityTierTest,
                         testing::Values(TierCase{50, Q::High}, TierCase{30, Q::High}, TierCase{29, Q::Mid},
                                         TierCase{21, Q::Mid}, TierCase{20, Q::Mid}));

TEST_F(QualityTest, LowNeedsEveryFactBelowItsThreshold) {
    RQuality* q = RQuality::Instance();
    // With these limits 1024 and 1200 both lie below, and level 20 gives Low. Raising the first
    // fact alone to 4096 lifts the result to Mid.
    q->androidLowMemory = 2048;
    q->androidLowFrequency = 1500;
    EXPECT_EQ(q->Classify(1024, 1200, 20), Q::Low);
    EXPECT_EQ(q->Classify(4096, 1200, 20), Q::Mid);
}

TEST_F(QualityTest, FirstRunDetectsStoresAndAnnounces) {
    int announced = -5;
    int owner = 0;
    RQuality::QualityChangeEvent().Add(engine::ListenerId::Keyed(&owner, 1),
                                       [&announced](Q q) { announced = static_cast<int>(q); });
    RQuality::Instance();
    Runtime().Step(0.02f);  // Start runs Init
    EXPECT_NE(RQuality::GetQuality(), Q::UnKnown);
    EXPECT_EQ(announced, static_cast<int>(RQuality::GetQuality()));
    EXPECT_EQ(engine::Preferences::GetInt("RQuality", -1), static_cast<int>(RQuality::GetQuality()));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "QualityInit: "));
}

TEST_F(QualityTest, StoredTierIsUsedWithoutDetection) {
    engine::Preferences::SetInt("RQuality", 2);
    // A stored 2 must arrive as Mid; starting from -5 makes a missing announcement fail the
    // comparison.
    int announced = -5;
    int owner = 0;
    RQuality::QualityChangeEvent().Add(engine::ListenerId::Keyed(&owner, 1),
                                       [&announced](Q q) { announced = static_cast<int>(q); });
    RQuality::Init();
    EXPECT_EQ(RQuality::GetQuality(), Q::Mid);
    EXPECT_EQ(announced, 2);
    EXPECT_FALSE(log_.Contains("QualityInit"));
}

TEST_F(QualityTest, SettingTheSameTierDoesNothing) {
    RQuality::SetQuality(Q::Low);
    int calls = 0;
    int owner = 0;
    RQuality::QualityChangeEvent().Add(engine::ListenerId::Keyed(&owner, 1), [&calls](Q) { ++calls; });
    // With the key gone, a repeated SetQuality(Low) that still stored its tier would show up in
    // HasKey.
    engine::Preferences::DeleteKey("RQuality");
    RQuality::SetQuality(Q::Low);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(engine::Preferences::HasKey("RQuality"));
    RQuality::SetQuality(Q::High);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::Preferences::GetInt("RQuality"), 0);
}

}  // namespace
