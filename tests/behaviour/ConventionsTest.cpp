// What every task shares: the steering step's smoothing, the walk clip on the walking flag's edge,
// the speeds of frozen and running units, clip tasks that the tree interrupts, and the far edge.

#include <gtest/gtest.h>

#include <cmath>

#include "behaviour/base/TaskMotion.h"
#include "behaviour/movement/ActionWalkToAlertPos.h"
#include "tests/behaviour/BehaviourFixture.h"

namespace behaviour_test {
namespace {

// The velocity a task asked for: the unit keeps its z stretched by 1.2.
Vector3 Asked(const Ruvan::RUnit& unit) {
    const Vector3 v = unit.GetVelocity();
    return {v.x, v.y, v.z / 1.2f};
}

class ConventionsTest : public BehaviourFixture {};

TEST_F(ConventionsTest, SteeringStepSmoothsTheFacingCriticallyDampedOverATenthOfASecond) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    // Facing -z; the goal straight to the right (+x).
    unit->SetAlert({5, 0, 20});
    engine::BehaviourTree& tree = RunTask(*unit, "ActionWalkToAlertPos");
    Frame();

    // One step of 0.02 s with T = 0.1: omega 20, x 0.4, k = 1 / (1 + x + 0.48 x^2 + 0.235 x^3).
    const float x = 0.4f;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 c = Vector3(0, 0, -1) - Vector3(1, 0, 0);
    const Vector3 t = (20.0f * c) * 0.02f;
    const Vector3 expected = glm::normalize(Vector3(1, 0, 0) + (c + t) * k);
    const Vector3 forward = unit->GetTransform().GetForward();
    EXPECT_NEAR(forward.x, expected.x, 1e-4f);
    EXPECT_NEAR(forward.z, expected.z, 1e-4f);
    EXPECT_NEAR(glm::length(TaskOf<Ruvan::ActionWalkToAlertPos>(tree).refVec - (-20.0f * t) * k), 0.0f,
                1e-4f);
    // Alerted: it runs along its new facing.
    EXPECT_NEAR(glm::length(Asked(*unit) - forward * 3.5f), 0.0f, 1e-4f);
    EXPECT_EQ(unit->unitState.moveType, MoveType::Pursuit);
}

TEST_F(ConventionsTest, AGoalAtTheUnitKeepsItsFacing) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    unit->SetAlert({0, 3, 20});  // straight above: no direction on the ground
    RunTask(*unit, "ActionWalkToAlertPos");
    Frame();
    const Vector3 forward = unit->GetTransform().GetForward();
    EXPECT_FALSE(std::isnan(forward.x));
    EXPECT_NEAR(forward.z, -1.0f, 1e-5f);
}

TEST_F(ConventionsTest, AMoverEnteredEveryTickStartsItsWalkClipOnce) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 30});
    RunTask(*unit, "ActionRunDown");
    Frame();
    engine::AnimationState* walk = Player(*unit).GetState(unit->animWalk);
    ASSERT_NE(walk, nullptr);
    Frames(10);
    // Not restarted: it has played on for the ten frames.
    EXPECT_TRUE(walk->IsPlaying());
    // Started in the first frame, which it also played.
    EXPECT_NEAR(walk->GetTime(), 11 * kFrame * walk->GetSpeed(), 1e-3f);

    // Once something stops the unit, the next walk starts the clip again.
    Ruvan::TaskMotion::Stop(*unit);
    Player(*unit).Play(unit->animIdle);
    Frame();
    EXPECT_TRUE(Plays(*unit, unit->animWalk));
    EXPECT_LT(walk->GetTime(), 2 * kFrame * walk->GetSpeed() + 1e-4f);
}

// Speeds and walk clip speeds by pace and ice: the walking speed is 2, the running speed 3.5.
TEST_F(ConventionsTest, FrozenUnitsMoveAtHalfSpeedAndTheirWalkClipFollows) {
    struct Case {
        const char* task;
        float ice;
        float speed;
    };
    for (const Case& c : {Case{"ActionSimpleDown", 0.0f, 2.0f}, Case{"ActionSimpleDown", 1.0f, 1.0f},
                          Case{"ActionRunDown", 0.0f, 3.5f}, Case{"ActionRunDown", 1.0f, 1.75f}}) {
        SCOPED_TRACE(testing::Message() << c.task << " ice " << c.ice);
        Ruvan::RNPC* unit = Kuchi({0, 0, 30});
        unit->iceDebuff = c.ice;
        RunTask(*unit, c.task);
        Frame();
        EXPECT_NEAR(glm::length(Asked(*unit)), c.speed, 1e-4f);
        EXPECT_NEAR(Player(*unit).GetCurrentState()->GetSpeed(), c.speed / 2.0f, 1e-5f);
    }
}

TEST_F(ConventionsTest, AnInterruptedClipTaskLeavesItsClipPlayingAndOnlyIdlesAtItsEnd) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    engine::BehaviourTree& attack = RunTask(*unit, "ActionAttack");
    Frame();
    EXPECT_TRUE(Plays(*unit, unit->animAttack));
    auto& task = TaskOf<engine::ActionTask>(attack);
    ASSERT_TRUE(task.IsRunning());

    // The tree moves on to standing while the attack clip plays.
    RunTask(*unit, "ActionLookForward");
    EXPECT_FALSE(task.IsRunning());
    EXPECT_TRUE(Plays(*unit, unit->animAttack));
    Wait(0.8f);
    EXPECT_TRUE(Plays(*unit, unit->animIdle));
    EXPECT_FALSE(task.IsRunning());
    EXPECT_FALSE(Player(*unit).GetState(unit->animAttack)->HasOnEnd());
}

TEST_F(ConventionsTest, AUnitFleeingBeyondTheFarEdgeKeepsItsSidewaysMotionOnly) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 37});
    unit->SetAlert({-3, 0, 34});
    unit->GetTransform().SetForward(glm::normalize(Vector3(1, 0, 1)));
    RunTask(*unit, "ActionFlee");
    Frame();
    EXPECT_GT(unit->GetTransform().GetForward().z, 0.0f);
    EXPECT_EQ(unit->GetVelocity().z, 0.0f);
    EXPECT_GT(unit->GetVelocity().x, 0.0f);

    // Within the arena the same flight goes on along z.
    Ruvan::RNPC* inside = Kuchi({0, 0, 35});
    inside->SetAlert({-3, 0, 32});
    inside->GetTransform().SetForward(glm::normalize(Vector3(1, 0, 1)));
    RunTask(*inside, "ActionFlee");
    Frame();
    EXPECT_GT(inside->GetVelocity().z, 0.0f);
}

}  // namespace
}  // namespace behaviour_test
