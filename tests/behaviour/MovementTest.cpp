// The goal movement tasks: walking to the alert point and the tower, pickups, running down and off
// the far edge, and following the hero.

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "tests/behaviour/BehaviourFixture.h"

namespace behaviour_test {
namespace {

// Gives the speed a task asked for by undoing the factor of 1.2 that a unit's velocity carries
// along z. Asking for 3.5 straight along z gives a z velocity of 4.2, and 4.2 / 1.2 is 3.5 again.
// Movement along x is unchanged.
float AskedSpeed(const Ruvan::RUnit& unit) {
    const Vector3 v = unit.GetVelocity();
    return glm::length(Vector3(v.x, v.y, v.z / 1.2f));
}

class MovementTest : public BehaviourFixture {};

TEST_F(MovementTest, WalkingToTheAlertPointRunsUntilWithinReachThenDropsTheAlert) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    // The point is 20 - 18 = 2 away, more than the reach, so the first tick runs and keeps the
    // alert.
    unit->SetAlert({0, 0, 18});  // the sword reaches 1.4
    RunTask(*unit, "ActionWalkToAlertPos");
    Frame({unit});
    EXPECT_TRUE(unit->GetIsAlert());
    EXPECT_NEAR(AskedSpeed(*unit), 3.5f, 1e-4f);

    // Now 19.3 - 18 = 1.3 away, just inside the reach of 1.4.
    unit->GetTransform().SetPosition({0, 0, 19.3f});
    Frame({unit});
    EXPECT_FALSE(unit->GetIsAlert());
    // It ran this tick, while still alerted.
    EXPECT_NEAR(AskedSpeed(*unit), 3.5f, 1e-4f);
    // The tree enters the task again with no alert left, and the speed falls from the run's 3.5 to
    // the walk's 2.0.
    Frame({unit});
    EXPECT_NEAR(AskedSpeed(*unit), 2.0f, 1e-4f);
}

TEST_F(MovementTest, WalkingToAFallenTowerStandsIdleAndSucceeds) {
    Ruvan::StoneTower* tower = Manager::CreateStoneTower();
    Ruvan::RNPC* unit = Kuchi({0, 0, 30});
    engine::BehaviourTree& tree = RunTask(*unit, "ActionWalkToStoneTower");
    Frame();
    EXPECT_LT(unit->GetVelocity().z, 0.0f);
    EXPECT_EQ(unit->unitState.moveType, MoveType::Marching);

    // Only the dead flag is set. The tower object itself is still there for the task to find.
    tower->unitState.isDead = true;
    // The tree starts the task again on each tick, so standing still must hold every time and not
    // just on the first tick after the fall.
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(unit->GetVelocity(), Vector3(0.0f));
        EXPECT_FALSE(unit->unitState.isInWalking);
        EXPECT_TRUE(Plays(*unit, unit->animIdle));
        EXPECT_FALSE(TaskOf<engine::ActionTask>(tree).IsRunning());
    }
}

TEST_F(MovementTest, WalkingToAPickupWithNoneOnTheGroundFailsWalking) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 30});
    // No pickup is made here. The walking flag, the clip and the move type are set all the same,
    // so the unit is left in its walking state.
    RunTask(*unit, "ActionWalkToDropItem");
    Frame();
    EXPECT_TRUE(unit->unitState.isInWalking);
    EXPECT_TRUE(Plays(*unit, unit->animWalk));
    EXPECT_EQ(unit->unitState.moveType, MoveType::Pursuit);
}

TEST_F(MovementTest, AnEscapingUnitLeavesBeyondZ39WithoutDying) {
    // Starts 0.1 short of the limit at z 39, and the test itself puts it 0.1 beyond.
    Ruvan::RNPC* unit = Kuchi({0, 0, 38.9f});
    unit->GetTransform().SetForward({0, 0, 1});
    engine::BehaviourTree& tree = RunTask(*unit, "ActionEscape");
    Frame();
    Frame();
    EXPECT_TRUE(TaskOf<engine::ActionTask>(tree).IsRunning());
    EXPECT_FALSE(unit->NeedDespawn());
    unit->GetTransform().SetPosition({0, 0, 39.1f});
    Frame();
    // Leaving asks for the despawn directly and the dead flag stays clear, so an escape can be
    // told from a kill.
    EXPECT_TRUE(unit->NeedDespawn());
    EXPECT_FALSE(unit->unitState.isDead);
    EXPECT_FALSE(TaskOf<engine::ActionTask>(tree).IsRunning());
}

// The hero walks along +x at its speed s; its follower stands at `at`, and moves at a * s + b.
TEST_F(MovementTest, FollowerSpeedsByWhereItStands) {
    struct Case {
        Vector3 at;
        float a;
        float b;
        bool stops;
    };
    // With a hero speed of 4, for example, the follower in front moves at 4 + 6 = 10, the one 2.5
    // behind at 2 + 1 = 3 and the one 4 behind at 4 + 1 = 5. At 1.9 behind it is close enough to
    // stop.
    for (const Case& c : {Case{{1, 0, 8}, 1.0f, 6.0f, false},      // in front of the walking hero
                          Case{{-2.5f, 0, 8}, 0.5f, 1.0f, false},  // behind, 2.5 away
                          Case{{-4, 0, 8}, 1.0f, 1.0f, false},     // far behind
                          Case{{-1.9f, 0, 8}, 0.0f, 0.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "follower at x " << c.at.x);
        Ruvan::RUnit* hero = Manager::CreatePlayer();
        hero->SetVelocity({1, 0, 0});
        const float s = hero->GetSpeed();
        // With a speed of 0 the two cases behind the hero would both expect 1 and could not be
        // told apart.
        ASSERT_GT(s, 0.0f);
        Ruvan::RNPC* follower = Kuchi(c.at, Clan::Player);
        Manager::FollowerList().push_back(follower);
        engine::BehaviourTree& tree = RunTask(*follower, "ActionFollowPlayer");
        Frame();
        Frame();
        EXPECT_NEAR(AskedSpeed(*follower), c.a * s + c.b, 1e-3f);
        // Standing close ends the task, while the other cases keep it running. The move type is
        // Follow in both.
        EXPECT_EQ(TaskOf<engine::ActionTask>(tree).IsRunning(), !c.stops);
        EXPECT_EQ(follower->unitState.moveType, MoveType::Follow);
        Manager::DestroyAllNPC(true);
    }
}

TEST_F(MovementTest, Labels) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    struct Case {
        const char* task;
        const char* label;
    };
    // Each label is read from the freshly built tree without running a frame. The last task's
    // label is simply its own type name.
    for (const Case& c :
         {Case{"ActionWalkToAlertPos", "Walk To Alert"}, Case{"ActionWalkToStoneTower", "Walk To Tower"},
          Case{"ActionFollowPlayer", "Follow Player"}, Case{"ActionRunDown", "ActionRunDown"}})
        EXPECT_EQ(RunTask(*unit, c.task).Tasks().front().task->GetLabel(), c.label);
}

}  // namespace
}  // namespace behaviour_test
