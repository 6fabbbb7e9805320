// The random walk, the flights and the two teleports.

#include <gtest/gtest.h>

#include "behaviour/random/ActionRandomFlee.h"
#include "behaviour/random/ActionRandomWalk.h"
#include "engine/services/Random.h"
#include "tests/behaviour/BehaviourFixture.h"
#include "units/arena/MapBoundary.h"

namespace behaviour_test {
namespace {

using Ruvan::MapBoundary;

class RandomTest : public BehaviourFixture {
  protected:
    Vector3 At(const Ruvan::RUnit& unit) const { return unit.GetTransform().GetPosition(); }
};

TEST_F(RandomTest, AWanderingUnitKeepsItsPointUntilItArrives) {
    Manager::CreateStoneTower();
    Ruvan::RNPC* unit = Kuchi({0, 0, 30});
    engine::BehaviourTree& tree = RunTask(*unit, "ActionRandomWalk", R"({"unitRadius": 0.5})");
    Frame();
    auto& task = TaskOf<Ruvan::ActionRandomWalk>(tree);
    // A copy, so that a later change of the task's point shows. Its lowest z is the tower's 5 plus
    // its sight of 6 plus the unit's radius of 0.5, which is 11.5.
    const Vector3 first = task._targetPos;
    // Beyond the tower's zone, inside the arena less the radius.
    EXPECT_GE(first.z, 5.0f + 6.0f + 0.5f);
    EXPECT_LE(std::abs(first.x), 5.5f);
    Frames(5);
    EXPECT_EQ(task._targetPos, first);
    EXPECT_EQ(unit->unitState.moveType, MoveType::Wander);

    // 0.3 away counts as arrived, so the next tick picks a new point.
    unit->GetTransform().SetPosition(first + Vector3(0.3f, 0, 0));
    Frame();
    EXPECT_NE(task._targetPos, first);
}

TEST_F(RandomTest, ARandomFlightEndsAfterFiveSecondsLeavingItsVelocity) {
    Manager::CreateStoneTower();
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    // The alert point is 2 further up z than the unit, so fleeing leads toward smaller z.
    unit->SetAlert({0, 0, 22});
    engine::BehaviourTree& tree = RunOnce(*unit, "ActionRandomFlee");
    Frame({unit});
    auto& task = TaskOf<Ruvan::ActionRandomFlee>(tree);
    // Far from the alert point along z, and the unit is not moved (nothing runs its physics step).
    EXPECT_LE(task._targetPos.z, 20.0f);
    // With the first frame that makes 251, and the task still runs. Two more take it past its five
    // seconds.
    Frames(250, {unit});
    EXPECT_TRUE(task.IsRunning());
    const Vector3 last = unit->GetVelocity();
    Frames(2, {unit});
    EXPECT_FALSE(task.IsRunning());
    EXPECT_NE(last, Vector3(0.0f));
    // The task ends without stopping the unit: the last velocity, which is not zero, stays as it
    // was.
    EXPECT_EQ(unit->GetVelocity(), last);
    EXPECT_EQ(unit->unitState.moveType, MoveType::Flee);
}

// Where a flash lands, from (x, z) away from an alert point 1 to the unit's right or left.
TEST_F(RandomTest, AFlashAgainstAWallReappearsNearTheOppositeOne) {
    struct Case {
        Vector3 at;
        Vector3 alert;
        const char* params;
        float minX, maxX;
        float minZ, maxZ;
    };
    // The first four cases flee straight into a wall, such as from x -5.5 toward -x, and land in a
    // band near the far side, x 3 to 5. The last has room: from x 0, away from x 1, by a FlashDis
    // of 3 gives exactly x -3.
    for (const Case& c :
         {Case{{-5.5f, 0, 20}, {-4.5f, 0, 20}, "{}", 3, 5, 20, 20},
          Case{{5.5f, 0, 20}, {4.5f, 0, 20}, "{}", -5, -3, 20, 20},
          Case{{0, 0, 34}, {0, 0, 33}, "{}", 0, 0, 2, 5}, Case{{0, 0, 3}, {0, 0, 4}, "{}", 0, 0, 31, 34},
          Case{{0, 0, 20}, {1, 0, 20}, R"({"FlashDis": 3})", -3, -3, 20, 20}}) {
        // The place near the far wall is random within its band, so several seeds test its bounds.
        // Seeding before each unit makes a failure repeatable.
        for (int seed = 0; seed < 8; ++seed) {
            SCOPED_TRACE(testing::Message() << "from x " << c.at.x << " z " << c.at.z << " seed " << seed);
            engine::Random::Seed(seed);
            Ruvan::RNPC* unit = Kuchi(c.at);
            unit->SetAlert(c.alert);
            RunTask(*unit, "ActionFlashAway", c.params);
            Frame();
            EXPECT_GE(At(*unit).x, c.minX - 1e-4f);
            EXPECT_LE(At(*unit).x, c.maxX + 1e-4f);
            EXPECT_GE(At(*unit).z, c.minZ - 1e-4f);
            EXPECT_LE(At(*unit).z, c.maxZ + 1e-4f);
            EXPECT_FALSE(unit->GetIsAlert());
            // It faces the alert point.
            EXPECT_GT(glm::dot(unit->GetTransform().GetForward(), c.alert - At(*unit)), 0.0f);
            // The unit is switched off so that it takes no part in the frames of later seeds.
            unit->GetObject().SetActive(false);
        }
    }
}

TEST_F(RandomTest, AFlashIntoTheTowersZoneLandsAtARandomPlaceInstead) {
    Manager::CreateStoneTower();  // at z 5, sight 6
    for (int seed = 0; seed < 8; ++seed) {
        engine::Random::Seed(seed);
        // The flash goes 4 away from the alert point, from z 12 to z 8, which is only 3 from the
        // tower.
        Ruvan::RNPC* unit = Kuchi({0, 0, 12});
        unit->SetAlert({0, 0, 14});  // would land at z 8, within 5 of the tower
        RunTask(*unit, "ActionFlashAway");
        Frame();
        // The random place keeps clear of the tower's whole sight plus a margin of 2, so z is at
        // least 5 + 6 + 2 = 13.
        EXPECT_GE(At(*unit).z, 5.0f + 6.0f + 2.0f - 1e-4f);
        unit->GetObject().SetActive(false);
    }
}

TEST_F(RandomTest, ARandomFlashFacesDownTheArena) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    // Starts sideways on, so the facing along -z at the end has to come from the flash.
    unit->GetTransform().SetForward({1, 0, 0});
    unit->SetAlert({0, 0, 10});
    RunTask(*unit, "ActionRandomFlash");
    Frame();
    EXPECT_NEAR(unit->GetTransform().GetForward().z, -1.0f, 1e-5f);
    // The landing place is random, so the test asks only that it is a valid one with a margin of
    // 2.
    EXPECT_TRUE(MapBoundary::IsValidUnitPosition(At(*unit), 2.0f));
    EXPECT_FALSE(unit->GetIsAlert());
}

}  // namespace
}  // namespace behaviour_test
