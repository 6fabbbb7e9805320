#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "npcs/base/RNPC.h"
#include "tests/npcs/support/NpcFixture.h"
#include "tests/support/VectorAsserts.h"

namespace npc_test {
namespace {

using Ruvan::RNPC;
using testing_support::ExpectNear;

// One steering check: the unit, what stands near it, the direction asked, and the answer.
struct SteerCase {
    const char* name;
    Clan self;
    Vector3 at;
    Vector3 dir;
    // Another unit, its side and whether it is dead; none when `other` is empty.
    std::optional<Vector3> other;
    Clan otherClan;
    bool otherDead;
    bool withTower;
    bool blocked;
    Vector3 avoidDir;
};

class SteeringTest : public NpcFixture, public testing::WithParamInterface<SteerCase> {};

TEST_P(SteeringTest, CheckDir) {
    const SteerCase& c = GetParam();
    if (c.withTower) {
        ASSERT_NE(Manager::CreateStoneTower(), nullptr);  // at (0, 0, 5)
    }
    RNPC* self = Make(c.self, unit_test::kKuchi, c.at);
    if (c.other) {
        RNPC* other = Make(c.otherClan, unit_test::kKuchi, *c.other);
        other->unitState.isDead = c.otherDead;
    }
    EXPECT_EQ(self->CheckDir(c.dir), c.blocked);
    if (c.blocked) {
        EXPECT_FLOAT_EQ(self->avoidTimer, RNPC::kAvoidTime);
        ExpectNear(self->avoidDir, c.avoidDir);
    } else {
        EXPECT_FLOAT_EQ(self->avoidTimer, 0.0f);
    }
}

constexpr float kHalf = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    Cases, SteeringTest,
    testing::Values(
        // Kuchi radii 0.45 each, margin 0.2: blocked below 1.1.
        SteerCase{"AnAllyAheadOnThePlusXSideTurnsItTowardMinusX",
                  Clan::Enemy,
                  {0, 0, 20},
                  {0, 0, 1},
                  Vector3{0.3f, 0, 20.5f},
                  Clan::Enemy,
                  false,
                  false,
                  true,
                  {-kHalf, 0, kHalf}},
        SteerCase{"AnAllyAheadOnTheMinusXSideTurnsItTowardPlusX",
                  Clan::Enemy,
                  {0, 0, 20},
                  {0, 0, 1},
                  Vector3{-0.3f, 0, 20.5f},
                  Clan::Enemy,
                  false,
                  false,
                  true,
                  {kHalf, 0, kHalf}},
        SteerCase{"AnAllyBehindDoesNotBlock",
                  Clan::Enemy,
                  {0, 0, 20},
                  {0, 0, 1},
                  Vector3{0.3f, 0, 19.5f},
                  Clan::Enemy,
                  false,
                  false,
                  false,
                  {}},
        SteerCase{"ADeadAllyDoesNotBlock",
                  Clan::Enemy,
                  {0, 0, 20},
                  {0, 0, 1},
                  Vector3{0, 0, 20.5f},
                  Clan::Enemy,
                  true,
                  false,
                  false,
                  {}},
        SteerCase{"AnAllyFartherThanBothRadiiAndTheMarginDoesNotBlock",
                  Clan::Enemy,
                  {0, 0, 20},
                  {0, 0, 1},
                  Vector3{0, 0, 21.2f},
                  Clan::Enemy,
                  false,
                  false,
                  false,
                  {}},
        SteerCase{"APlayerSideUnitLooksOnlyAtItsOwnSide",
                  Clan::Player,
                  {0, 0, 20},
                  {0, 0, 1},
                  Vector3{0, 0, 20.5f},
                  Clan::Enemy,
                  false,
                  false,
                  false,
                  {}},
        // Tower radius 1, own 0.45, margin 0.5: within 1.95; it lies on the +x side of -z.
        SteerCase{"TheTowerAheadTurnsItSixtyDegrees",
                  Clan::Enemy,
                  {0.5f, 0, 6.8f},
                  {0, 0, -1},
                  std::nullopt,
                  Clan::Enemy,
                  false,
                  true,
                  true,
                  {0.8660254f, 0, -0.5f}},
        SteerCase{"TheTowerBehindDoesNotBlock",
                  Clan::Enemy,
                  {0.5f, 0, 6.8f},
                  {0, 0, 1},
                  std::nullopt,
                  Clan::Enemy,
                  false,
                  true,
                  false,
                  {}}),
    [](const testing::TestParamInfo<SteerCase>& info) { return std::string(info.param.name); });

class SteeringChecksTest : public NpcFixture {};

TEST_F(SteeringChecksTest, AllUnitsAndSafeDirections) {
    RNPC* self = Make(Clan::Enemy, unit_test::kKuchi, {0, 0, 20});
    RNPC* foe = Make(Clan::Player, unit_test::kKuchi, {0, 0, 21.5f});
    // The other side is not in CheckDir's list, but CheckDirWithAllUnits sees it with its margin.
    EXPECT_FALSE(self->CheckDir({0, 0, 1}));
    EXPECT_FALSE(self->CheckDirWithAllUnits({0, 0, 1}, 0.5f));
    EXPECT_TRUE(self->CheckDirWithAllUnits({0, 0, 1}, 0.7f));
    self->avoidTimer = 0.0f;
    // IsDirectionSafe looks at the other side only, and sets no detour.
    EXPECT_FALSE(self->IsDirectionSafe({0, 0, 1}, 1.0f));
    EXPECT_TRUE(self->IsDirectionSafe({0, 0, -1}, 1.0f));
    EXPECT_TRUE(self->IsDirectionSafe({0, 0, 1}, 0.5f));
    EXPECT_FLOAT_EQ(self->avoidTimer, 0.0f);
    foe->unitState.isDead = true;
    EXPECT_TRUE(self->IsDirectionSafe({0, 0, 1}, 1.0f));
}

}  // namespace
}  // namespace npc_test
