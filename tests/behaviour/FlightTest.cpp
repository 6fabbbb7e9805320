/*
 * Runs the flying, leaping and hopping tasks on real monsters, one fixed frame at a time, and
 * checks direction, speed, clips, height and landing. A test spawns a unit, prepares its alert
 * point or debuffs, starts the task and then calls Step, which advances the runtime and after it
 * the unit's own updates. The two halves depend on each other: the task chooses the motion and the
 * clip, while the unit's physics raises and lowers the body, and its height in turn decides when a
 * flight has landed. Loops that wait for a landing or for a clip to end are capped, so a unit that
 * never gets there fails an assertion instead of hanging the run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "behaviour/flight/ActionFlyForward.h"
#include "behaviour/flight/ActionFlyToTarget.h"
#include "behaviour/flight/ActionJumpAttack.h"
#include "behaviour/flight/ActionJumpDown.h"
#include "behaviour/flight/ActionJumpToAlertPos.h"
#include "engine/physics/Collider.h"
#include "npcs/monsters/JewelScarab.h"
#include "npcs/monsters/Jumper.h"
#include "npcs/monsters/Octobit.h"
#include "tests/behaviour/BehaviourFixture.h"
#include "tests/support/VectorAsserts.h"
#include "units/arena/MapBoundary.h"

namespace behaviour_test {
namespace {

using testing_support::ExpectNear;

// These type numbers go to Make, and each must be paired with its own class in Spawn, or the cast
// there gives null.
constexpr int kOctobit = 300;
constexpr int kJumper = 320;
constexpr int kScarab = 330;

// The airborne tasks need the unit's physics step too: it lifts and lowers the body.
class FlightTest : public BehaviourFixture {
  protected:
    // The runtime goes first because it runs the task and the clips; the unit's updates then act
    // on what the task has just asked for.
    void Step(Ruvan::RNPC& unit) {
        Runtime().Step(kFrame);
        unit.RUnitUpdate();
        unit.RUnitFixedUpdate();
    }
    // Gives null both when no unit was made and when it is of another class than T, so callers
    // assert on the result before using it.
    template <typename T>
    T* Spawn(int type, Vector3 at, Clan clan = Clan::Enemy) {
        Ruvan::RNPC* unit = Make(clan, type, at);
        return unit != nullptr ? dynamic_cast<T*>(unit) : nullptr;
    }
    static float Height(const Ruvan::RNPC& unit) { return At(unit).y; }
    // Looks at the first task of the tree and expects it to be an ActionTask; the cast is not
    // checked.
    static bool Running(engine::BehaviourTree& tree) {
        return dynamic_cast<engine::ActionTask*>(tree.Tasks().front().task)->IsRunning();
    }
};

TEST_F(FlightTest, TheFlightsGoalDependsOnClanAndWay) {
    // goalZ is the depth the flight should head for. move is compared only where setsMove is true;
    // the other rows expect the move type to stay as it was.
    struct Case {
        const char* task;
        const char* params;
        Clan clan;
        float z;
        float goalZ;
        bool setsMove;
        MoveType move;
    };
    const float maxZ = Ruvan::MapBoundary::MaxZ;
    // The goal lies 6 from the start along z: from 10 that is 4 or 16. Flights away from the near
    // edge stop at the far one, so 33 + 6 = 39 becomes maxZ, and a player unit flying back from 3
    // gets 0 instead of -3. The enemy's forward goal is not limited in this way.
    const Case cases[] = {
        {"ActionFlyForward", R"({"IsForward": true})", Clan::Enemy, 10, 4, true, MoveType::Marching},
        // Near the near edge the goal lies outside the arena: only the direction counts.
        {"ActionFlyForward", R"({"IsForward": true})", Clan::Enemy, 2, -4, true, MoveType::Marching},
        {"ActionFlyForward", R"({"IsForward": false})", Clan::Enemy, 10, 16, true, MoveType::Flee},
        {"ActionFlyForward", R"({"IsForward": false})", Clan::Enemy, 33, maxZ, true, MoveType::Flee},
        {"ActionFlyForward", R"({"IsForward": true})", Clan::Player, 10, 16, false, MoveType::Follow},
        {"ActionFlyForward", R"({"IsForward": true})", Clan::Player, 33, maxZ, false, MoveType::Follow},
        {"ActionFlyForward", R"({"IsForward": false})", Clan::Player, 10, 4, false, MoveType::Follow},
        {"ActionFlyForward", R"({"IsForward": false})", Clan::Player, 3, 0, false, MoveType::Follow},
        {"ActionFlyToTarget", "{}", Clan::Enemy, 10, 20, true, MoveType::Pursuit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.task) + " " + c.params + " from z " + std::to_string(c.z));
        auto* octobit = Spawn<Ruvan::Octobit>(kOctobit, {1, 0, c.z}, c.clan);
        ASSERT_NE(octobit, nullptr);
        // This is the goal of the fly-to-target row, hence its goalZ of 20.
        octobit->SetAlert({0, 0, 20});
        // No row that sets the move type expects Follow, so this starting value tells a task that
        // wrote the field from one that left it alone.
        octobit->unitState.moveType = MoveType::Follow;
        engine::BehaviourTree& tree = RunOnce(*octobit, c.task, c.params);
        Step(*octobit);
        auto& task = dynamic_cast<Ruvan::FlightTask&>(*tree.Tasks().front().task);
        EXPECT_NEAR(task._dir.y, 0.0f, 1e-6f);
        EXPECT_NEAR(glm::length(task._dir), 1.0f, 1e-4f);
        // The goal is where the ground ray from the start meets the goal's depth, within the sides.
        const float t = (c.goalZ - c.z) / task._dir.z;
        // A negative t would mean that the flight heads away from its goal depth.
        EXPECT_GT(t, 0.0f);
        // The unit starts at x 1. With a direction of (0.6, 0, -0.8) from z 10 to 4, for example,
        // t is 7.5 and the ray meets the goal depth at x 5.5.
        const float x = 1.0f + t * task._dir.x;
        EXPECT_GE(x, Ruvan::MapBoundary::MinX - 1e-3f);
        EXPECT_LE(x, Ruvan::MapBoundary::MaxX + 1e-3f);
        EXPECT_EQ(octobit->unitState.moveType, c.setsMove ? c.move : MoveType::Follow);
        EXPECT_EQ(task.GetLabel(), std::string(c.task) == "ActionFlyToTarget"                ? "Fly To Target"
                                   : std::string(c.params).find("true") != std::string::npos ? "Fly Forward"
                                                                                             : "Fly Back");
        octobit->GetObject().SetActive(false);
    }
}

TEST_F(FlightTest, AFlightTravelsForPointEightSecondsThenDescendsAlongItsWayAndStopsDeadOnLanding) {
    auto* octobit = Spawn<Ruvan::Octobit>(kOctobit, {0, 0, 20});
    ASSERT_NE(octobit, nullptr);
    engine::BehaviourTree& tree = RunOnce(*octobit, "ActionFlyForward");
    auto& task = TaskOf<Ruvan::ActionFlyForward>(tree);
    Step(*octobit);
    EXPECT_TRUE(Plays(*octobit, octobit->animFlyUp));
    // One frame has already been flown by the step above.
    float t = kFrame;
    // Half a frame is taken off the limit so that rounding in the summed time cannot add one step
    // too many.
    while (t < Ruvan::FlightTask::kFlyTime - kFrame / 2) {
        Step(*octobit);
        t += kFrame;
        ASSERT_FALSE(task._isLanding) << "at " << t;
        const Vector3 v = octobit->GetVelocity();
        // Units stretch their z velocity by 1.2, so it is divided out before comparing; otherwise
        // any slanted flight would seem to stray from its direction. The climb is left out as
        // well, since the direction is flat.
        EXPECT_NEAR(glm::dot(glm::normalize(Vector3(v.x, 0, v.z / 1.2f)), task._dir), 1.0f, 1e-4f);
    }
    EXPECT_TRUE(Plays(*octobit, octobit->animFly)) << "the fly clip follows the take-off";
    EXPECT_NEAR(Player(*octobit).GetCurrentState()->GetSpeed(), 1.0f, 1e-4f) << "walking pace";
    EXPECT_GT(Height(*octobit), 1.0f);

    // The 0.8 s run out within a frame (the timer counts down in steps of float frames).
    for (int i = 0; i < 2 && !task._isLanding; ++i)
        Step(*octobit);
    EXPECT_TRUE(task._isLanding);
    EXPECT_TRUE(Plays(*octobit, octobit->animFlyDown));
    int descending = 0;
    while (Height(*octobit) > Ruvan::FlightTask::kLandedHeight && descending < 500) {
        EXPECT_GT(glm::length(octobit->GetVelocity()), 0.0f) << "it keeps flying on its way down";
        Step(*octobit);
        ++descending;
    }
    ASSERT_LT(descending, 500);
    // The loop ends as soon as the body is low enough; the task needs one more step to notice this
    // and stop the unit.
    Step(*octobit);
    ExpectNear(octobit->GetVelocity(), Vector3(0.0f), 1e-6f);
    EXPECT_TRUE(task._isLanded);
    EXPECT_TRUE(Plays(*octobit, octobit->animLanded));
    // Landing does not end the task: it goes on running while the landed clip plays.
    EXPECT_TRUE(Running(tree));
    for (int i = 0; i < 30 && Running(tree); ++i)
        Step(*octobit);
    EXPECT_FALSE(Running(tree)) << "it ends with its landed clip";
}

TEST_F(FlightTest, BeyondTheFarEdgeAFlightNeverGoesFurtherAway) {
    auto* octobit = Spawn<Ruvan::Octobit>(kOctobit, {0, 0, Ruvan::MapBoundary::MaxZ + 1});
    ASSERT_NE(octobit, nullptr);
    octobit->SetAlert({0, 0, Ruvan::MapBoundary::MaxZ + 6});
    engine::BehaviourTree& tree = RunOnce(*octobit, "ActionFlyToTarget");
    Step(*octobit);
    Step(*octobit);
    // The direction still points outwards, towards the alert point. It is the velocity that loses
    // its z part beyond the edge, so the direction alone does not tell how the unit moves.
    EXPECT_GT(TaskOf<Ruvan::ActionFlyToTarget>(tree)._dir.z, 0.0f);
    EXPECT_EQ(octobit->GetVelocity().z, 0.0f);
}

TEST_F(FlightTest, AnOctobitThatDiesInMidFlightNeverPlaysItsFlightClipsAgain) {
    auto* octobit = Spawn<Ruvan::Octobit>(kOctobit, {0, 0, 20});
    ASSERT_NE(octobit, nullptr);
    RunOnce(*octobit, "ActionFlyForward");
    Step(*octobit);
    octobit->unitState.isDead = true;
    // Sixty frames last longer than the 0.8 s of flight, so the moments at which a living unit
    // would change to its fly clip and then to its descent clip have both passed.
    for (int i = 0; i < 60; ++i)
        Step(*octobit);
    EXPECT_FALSE(Plays(*octobit, octobit->animFly));
    EXPECT_FALSE(Plays(*octobit, octobit->animFlyDown));
}

TEST_F(FlightTest, AJewelScarabAlertedSixAwayLeapsAtFourAndStrikesOnLanding) {
    auto* scarab = Spawn<Ruvan::JewelScarab>(kScarab, {0, 0, 20});
    ASSERT_NE(scarab, nullptr);
    // Facing and goal both lie along x, where velocity is not stretched, so the leap's speed can
    // be read off directly.
    scarab->GetObject().GetTransform().SetForward({1, 0, 0});
    scarab->SetAlert({6, 0, 20});
    engine::BehaviourTree& tree = RunOnce(*scarab, "ActionJumpAttack");
    Step(*scarab);
    ExpectNear(scarab->GetVelocity(), Vector3(4, 0, 0), 1e-4f);
    // The attack time is set when the leap starts, not when it lands; one frame of difference is
    // allowed.
    EXPECT_NEAR(scarab->GetLastAttacktime(), engine::Time::GetTime(), kFrame + 1e-4f);
    EXPECT_TRUE(Plays(*scarab, scarab->animJumpAttack));
    EXPECT_EQ(TaskOf<Ruvan::ActionJumpAttack>(tree).GetLabel(), "Jump Attack");

    float top = 0.0f;
    int frames = 0;
    // The highest point is recorded on the way because the height is back near zero by the time it
    // could be checked.
    while (!scarab->IsStartLanding() && frames++ < 200) {
        Step(*scarab);
        top = std::max(top, Height(*scarab));
    }
    EXPECT_GT(top, 1.0f) << "the clip's Jump lifted it";
    for (int i = 0; i < 200 && Height(*scarab) > 0.001f; ++i)
        Step(*scarab);
    // As with the flights, the task gets one more step to notice the ground before the unit is
    // expected to stand still.
    Step(*scarab);
    ExpectNear(scarab->GetVelocity(), Vector3(0.0f), 1e-6f);
    EXPECT_TRUE(Plays(*scarab, scarab->animLanded));
    for (int i = 0; i < 60 && Running(tree); ++i)
        Step(*scarab);
    EXPECT_FALSE(Running(tree));

    // Not alerted: at its running speed.
    scarab->ResetAlert();
    RunOnce(*scarab, "ActionJumpAttack");
    Step(*scarab);
    EXPECT_NEAR(glm::length(scarab->GetVelocity()), scarab->GetRunSpeed(), 1e-4f);
}

TEST_F(FlightTest, AFrozenHopperPlaysItsJumpClipAtHalfSpeed) {
    for (bool frozen : {false, true}) {
        // The first hopper stays active while the second is tested, so they are set 4 apart.
        auto* hopper = Spawn<Ruvan::Jumper>(kJumper, {frozen ? 2.0f : -2.0f, 0, 20});
        ASSERT_NE(hopper, nullptr);
        hopper->iceDebuff = frozen ? 5.0f : 0.0f;
        RunOnce(*hopper, "ActionJumpDown");
        // Stepping the runtime alone is enough here: the task starts the clip and sets its speed
        // and the move type without the unit's physics.
        Runtime().Step(kFrame);
        EXPECT_TRUE(Plays(*hopper, hopper->animJump));
        EXPECT_NEAR(Player(*hopper).GetCurrentState()->GetSpeed(), frozen ? 0.5f : 1.0f, 1e-4f);
        EXPECT_EQ(hopper->unitState.moveType, MoveType::Marching);
    }
}

TEST_F(FlightTest, AHopDownTurnsWithinFortyFiveDegreesOfStraightDownAndEndsWithItsClip) {
    auto* hopper = Spawn<Ruvan::Jumper>(kJumper, {0, 0, 20});
    ASSERT_NE(hopper, nullptr);
    engine::BehaviourTree& tree = RunOnce(*hopper, "ActionJumpDown");
    auto& task = TaskOf<Ruvan::ActionJumpDown>(tree);
    // The turn is gradual, so it gets twenty frames before the facing is compared.
    for (int i = 0; i < 20; ++i)
        Step(*hopper);
    EXPECT_LE(std::abs(task._randomDirOffset), 45.0f);
    // An offset of 0 leaves the direction at straight down, -z; any other value turns it about the
    // vertical axis by that many degrees, with the sign reversed.
    const Vector3 wanted =
        engine::QuaternionFromEuler(Vector3(0, -task._randomDirOffset, 0)) * Vector3(0, 0, -1);
    // A dot product of 0.99 allows about 8 degrees of turning still to be done.
    EXPECT_GT(glm::dot(hopper->GetObject().GetTransform().GetForward(), wanted), 0.99f);
    for (int i = 0; i < 60 && Running(tree); ++i)
        Step(*hopper);
    EXPECT_FALSE(Running(tree));
}

TEST_F(FlightTest, ABlockedHopperTurnsToItsAvoidDirection) {
    auto* hopper = Spawn<Ruvan::Jumper>(kJumper, {0, 0, 20});
    ASSERT_NE(hopper, nullptr);
    ASSERT_NE(Kuchi({0, 0, 19}), nullptr);  // a fellow monster right ahead
    // The alert point lies straight behind the blocker, so the direct way to it is closed.
    hopper->SetAlert({0, 0, 12});
    engine::BehaviourTree& tree = RunOnce(*hopper, "ActionJumpToAlertPos");
    Step(*hopper);
    Step(*hopper);
    EXPECT_GT(hopper->avoidTimer, 0.0f);
    // A copy is kept, so the facing is later compared with the direction chosen now even if the
    // unit picks another one meanwhile.
    const Vector3 avoid = hopper->avoidDir;
    // Below 0.99 the chosen direction is more than about 8 degrees off the blocked way.
    EXPECT_LT(glm::dot(avoid, Vector3(0, 0, -1)), 0.99f);
    for (int i = 0; i < 10; ++i)
        Step(*hopper);
    EXPECT_GT(glm::dot(hopper->GetObject().GetTransform().GetForward(), avoid), 0.95f);
    EXPECT_EQ(hopper->unitState.moveType, MoveType::Pursuit);
    (void)tree;
}

// No task here turns the collider off; one cut short leaves the unit hittable and on the ground.
TEST_F(FlightTest, EveryFlightAndHopLeavesTheUnitHittableWhenCutShort) {
    struct Case {
        int type;
        const char* task;
    };
    for (const Case c : {Case{kOctobit, "ActionFlyForward"}, Case{kOctobit, "ActionFlyToTarget"},
                         Case{kScarab, "ActionJumpAttack"}, Case{kJumper, "ActionJumpDown"},
                         Case{kJumper, "ActionJumpToAlertPos"}}) {
        SCOPED_TRACE(c.task);
        Ruvan::RNPC* unit = Make(Clan::Enemy, c.type, {0, 0, 20});
        ASSERT_NE(unit, nullptr);
        unit->SetAlert({0, 0, 14});
        RunTask(*unit, c.task);
        auto* collider = unit->GetObject().GetComponent<engine::Collider>();
        // Twenty-five frames are shorter than a flight's 0.8 s, so the flights are still under way
        // when they are cut off. The collider is checked on every frame because a brief gap would
        // not show at the end.
        for (int i = 0; i < 25; ++i) {
            Step(*unit);
            EXPECT_TRUE(collider->IsEnabled());
        }
        Owner(*unit)->StopTree();
        EXPECT_TRUE(collider->IsEnabled());
        // With the tree stopped no task guides the descent; the unit's own updates have to bring
        // it down.
        for (int i = 0; i < 300 && Height(*unit) > 0.001f; ++i)
            Step(*unit);
        EXPECT_LE(Height(*unit), 0.001f) << "it comes down";
        unit->GetObject().SetActive(false);
    }
}

}  // namespace
}  // namespace behaviour_test
