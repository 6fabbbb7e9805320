#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "hero/player/PlayerVolley.h"
#include "tests/hero/support/HeroFixture.h"
#include "tests/support/VectorAsserts.h"

namespace {

using namespace hero_test;
using Ruvan::PlayerVolley;
using testing_support::ExpectNear;

constexpr float kDeg = 0.017453292f;

Vector3 At(float degrees) {
    return {std::sin(degrees * kDeg), 0.0f, std::cos(degrees * kDeg)};
}

struct VolleyCase {
    std::string name;
    PlayerVolley::Pattern pattern;
    std::vector<PlayerVolley::Shot> shots;
};

PlayerVolley::Pattern Pattern(int forward, int sideways, int angled, int side, float spread = 20.0f,
                              int backward = 0, float yaw = 0.0f) {
    PlayerVolley::Pattern p;
    p.forward = forward;
    p.sideways = sideways;
    p.angled = angled;
    p.attackSide = side;
    p.spread = spread;
    p.backward = backward;
    p.yaw = yaw;
    return p;
}

PlayerVolley::Shot Angled(float degrees) {
    return {Vector3(0, 1.2f, 0) + At(degrees), At(degrees)};
}

class VolleyTest : public testing::TestWithParam<VolleyCase> {};

// Offsets in the hero's frame (x right, z forward, shot height 1.2) and headings, as the path
// counts give them; the odd sideways and angled shots take the side of the volley.
TEST_P(VolleyTest, PathCountsGiveTheseShots) {
    const VolleyCase& c = GetParam();
    std::vector<PlayerVolley::Shot> shots;
    PlayerVolley::Build(c.pattern, shots);
    ASSERT_EQ(shots.size(), c.shots.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE("shot " + std::to_string(i));
        ExpectNear(shots[i].offset, c.shots[i].offset);
        ExpectNear(shots[i].direction, c.shots[i].direction);
    }
}

const Vector3 kAhead{0, 0, 1};
const Vector3 kRightward{1, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Volleys, VolleyTest,
    testing::Values(
        VolleyCase{"F3",
                   Pattern(3, 0, 0, 1),
                   {{{-0.5f, 1.2f, 1}, kAhead}, {{0, 1.2f, 1}, kAhead}, {{0.5f, 1.2f, 1}, kAhead}}},
        VolleyCase{"NoForwardPath", Pattern(0, 0, 0, 1), {}},
        VolleyCase{"Backward2",
                   Pattern(0, 0, 0, 1, 20, 2),
                   {{{-0.25f, 1.2f, -1}, -kAhead}, {{0.25f, 1.2f, -1}, -kAhead}}},
        VolleyCase{"S2", Pattern(0, 2, 0, 1), {{{1, 1.2f, 0}, kRightward}, {{-1, 1.2f, 0}, -kRightward}}},
        VolleyCase{
            "S3LeftVolley",
            Pattern(0, 3, 0, -1),
            {{{1, 1.2f, 0}, kRightward}, {{-1, 1.2f, 0}, -kRightward}, {{-1, 1.2f, 0.5f}, -kRightward}}},
        VolleyCase{"S3RightVolley",
                   Pattern(0, 3, 0, 1),
                   {{{1, 1.2f, 0}, kRightward}, {{-1, 1.2f, 0}, -kRightward}, {{1, 1.2f, 0.5f}, kRightward}}},
        VolleyCase{"A2", Pattern(0, 0, 2, 1), {Angled(20), Angled(-20)}},
        VolleyCase{"A3RightVolley", Pattern(0, 0, 3, -1), {Angled(20), Angled(-20), Angled(40)}},
        VolleyCase{"A3LeftVolley", Pattern(0, 0, 3, 1), {Angled(20), Angled(-20), Angled(-40)}},
        VolleyCase{"NegativeSpreadIsNone", Pattern(0, 0, 2, 1, -15), {Angled(0), Angled(0)}},
        VolleyCase{"TurnedAQuarterRight", Pattern(1, 0, 0, 1, 20, 0, 90), {{{1, 1.2f, 0}, kRightward}}}),
    [](const testing::TestParamInfo<VolleyCase>& info) { return info.param.name; });

// Omnidirection mode's pattern (one forward path, eleven angled ones 30 degrees apart): twelve
// shots all around, one every 30 degrees, the odd one straight behind.
TEST(OmnidirectionVolleyTest, TwelveShotsThirtyDegreesApart) {
    std::vector<PlayerVolley::Shot> shots;
    PlayerVolley::Build(Pattern(1, 0, 11, -1, 30), shots);
    ASSERT_EQ(shots.size(), 12u);
    std::vector<int> headings;
    for (const auto& shot : shots) {
        const int heading =
            static_cast<int>(std::lround(std::atan2(shot.direction.x, shot.direction.z) / kDeg));
        headings.push_back(heading == -180 ? 180 : heading);
    }
    std::sort(headings.begin(), headings.end());
    EXPECT_EQ(headings, (std::vector<int>{-150, -120, -90, -60, -30, 0, 30, 60, 90, 120, 150, 180}));
}

class HeroVolleyTest : public HeroFixture {};

// The hero's volley: each shot from the hero's position plus its turned offset, the single
// sideways path on the left, then the right, and the sound of the hand.
TEST_F(HeroVolleyTest, AVolleyLeavesTheHeroAlongItsFacingAndAlternatesSides) {
    hero_->GetTransform().SetForward(kRightward);
    hero_->sidewaysPathCount = 1;
    hero_->RangeAttack();
    const auto& first = hero_->GetLastVolley();
    ASSERT_EQ(first.size(), 2u);
    ExpectNear(first[0]->GetPosition(), {1, 1.2f, 8});
    ExpectNear(first[0]->dir, kRightward);
    // Facing +x, the hero's left is +z.
    ExpectNear(first[1]->GetPosition(), {0.25f, 1.2f, 9});
    ExpectNear(first[1]->dir, kAhead);
    EXPECT_EQ(hero_->GetAttackSide(), -1);
    hero_->RangeAttack();
    ASSERT_EQ(hero_->GetLastVolley().size(), 2u);
    ExpectNear(hero_->GetLastVolley()[1]->dir, -kAhead);
    EXPECT_EQ(Played("shoot_magicball"), 2) << "the empty hand's shot";

    Hold(kFlameBow);
    hero_->RangeAttack();
    EXPECT_EQ(Played("shoot_arrow"), 1);
}

// A hero running along its shot throws it faster; one standing still does not.
TEST_F(HeroVolleyTest, RunningAlongTheShotSpeedsItUp) {
    Hold(kMagicWand);
    hero_->RangeAttack();
    const float still = hero_->GetLastVolley().at(0)->speed;
    hero_->SetVelocity({0, 0, 5});
    hero_->RangeAttack();
    EXPECT_NEAR(hero_->GetLastVolley().at(0)->speed, still + 6.0f, 1e-3f);  // |v| is 6 with depth x 1.2
}

}  // namespace
