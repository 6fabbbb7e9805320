// The huge bird's tasks: the feather fan's aim, the flight, the dash by unit type and ice, the fall
// that waits for the ground, the take-off, the rest and the three conditions.

#include <cmath>
#include <string>
#include <vector>

#include "behaviour/hugebird/CheckFlyTime.h"
#include "behaviour/hugebird/CheckIsExhausted.h"
#include "behaviour/hugebird/CheckIsFlying.h"
#include "hero/hitobjects/RHitObject.h"
#include "npcs/bosses/HugeBurbird.h"
#include "tests/behaviour/BehaviourFixture.h"

namespace behaviour_test {
namespace {

using Ruvan::HugeBurbird;
using HitManager = Ruvan::RHitObjectManager;

// In the dash test this type runs at 8 for 3 s, while the other type runs at 12 for 6 s.
constexpr int kBird = 1060;
constexpr int kEliteBird = 1061;
// The content's clip lengths: the flap fires at 0.5 of 1 s, the wind-up lasts 0.8 s, the landed
// clip 0.8 s, the take-off 1.2 s with its rise at 0.4 s.
constexpr float kFlap = 1.0f;
constexpr float kWindUp = 0.8f;
constexpr float kLanded = 0.8f;
constexpr float kTakeoff = 1.2f;

class HugeBirdTasksTest : public BehaviourFixture {
  protected:
    // The cast gives null when the content makes this type as some other class. The expectation
    // records that and the pointer is returned either way.
    HugeBurbird* Bird(int type = kBird, Vector3 at = {0, 0, 10}) {
        auto* bird = dynamic_cast<HugeBurbird*>(Make(Clan::Enemy, type, at));
        EXPECT_NE(bird, nullptr);
        return bird;
    }
    // On the ground, rested, its model shown, its rise of the set-up over.
    static void Ground(HugeBurbird& bird) {
        const Vector3 p = bird.GetTransform().GetPosition();
        // Only the height changes, so a bird stays at the x and z where its test placed it.
        bird.GetTransform().SetPosition({p.x, 0.0f, p.z});
        bird.Landing(1.0f);
        bird.RUnitFixedUpdate();
        bird.isFlying = false;
        bird.ShowModel(true);
    }
    // One frame with the bird's own steps, its physics step included.
    void BirdFrame(HugeBurbird& bird) {
        // The runtime steps first, so what it sets is already there when the bird's fixed and
        // per-frame updates run in the same frame.
        Runtime().Step(kFrame);
        bird.RUnitFixedUpdate();
        bird.RUnitUpdate();
    }
    void BirdFrames(HugeBurbird& bird, float seconds) {
        // The running sum of kFrame drifts by rounding. The slack of 1e-4 keeps that drift from
        // adding a frame to a length that is a whole number of frames.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
            BirdFrame(bird);
    }
    // Counts the hit objects of one item type that still act. Being in the bullet list is not
    // enough: an entry out of use or marked for despawn is left out.
    static std::size_t Live(int itemType) {
        std::size_t n = 0;
        for (const Ruvan::RHitObject* h : HitManager::BulletList())
            n += h->IsInUse() && !h->NeedDespawn() && h->colliderData.ItemType == itemType ? 1 : 0;
        return n;
    }
    static bool Running(engine::BehaviourTree& tree) { return TaskOf<engine::ActionTask>(tree).IsRunning(); }
};

TEST_F(HugeBirdTasksTest, TheFeatherTaskFiresNothingWithoutAnAlertAndAimsWithinTwentyDegreesBeforeItFlaps) {
    struct Case {
        const char* name;
        bool alerted;
        Vector3 alertAt;  // from the bird, which faces -z
        bool flapsAtOnce;
    };
    // The bird faces -z, so the point (1, 0, -5) is atan(1/5), about 11 degrees, off its facing
    // and the flap starts at once. The point (5, 0, 0) is 90 degrees off, so the bird has to turn
    // first.
    for (const Case c :
         {Case{"not alerted", false, {0, 0, -5}, false}, Case{"within 20 degrees", true, {1, 0, -5}, true},
          Case{"to its side", true, {5, 0, 0}, false}}) {
        SCOPED_TRACE(c.name);
        HugeBurbird* bird = Bird();
        if (c.alerted) bird->SetAlert(At(*bird) + c.alertAt);
        engine::BehaviourTree& tree = RunOnce(*bird, "ActionFeatherShooting");
        Frame();
        // Read after the frame, so this is the time of the task's first tick, against which both
        // branches measure special attack timer 0.
        const float firstTick = engine::Time::GetTime();
        if (!c.alerted) {
            EXPECT_FALSE(Running(tree)) << "succeeds in its first tick";
            // Timer 0 restarts even though nothing is fired. The wait of a whole clip length then
            // shows that no feathers come late.
            EXPECT_FLOAT_EQ(bird->GetSpecialAttackTimer(0), firstTick);
            Wait(kFlap);
            EXPECT_EQ(Live(HugeBurbird::kFeatherWeapon), 0u);
        } else {
            EXPECT_EQ(Plays(*bird, bird->animFlap), c.flapsAtOnce);
            EXPECT_TRUE(Running(tree));
            if (!c.flapsAtOnce) {
                // One second is time enough to turn from 90 degrees to under 20 and start the
                // flap, and short enough that the clip is still playing afterwards.
                Wait(1.0f);
                const Vector3 f = bird->GetTransform().GetForward();
                EXPECT_LT(engine::Angle({f.x, 0, f.z}, c.alertAt), 20.0f) << "turned toward the alert point";
                EXPECT_TRUE(Plays(*bird, bird->animFlap));
            }
            // 0.6 s passes the flap's event at 0.5 s, so the eight feathers are out, but leaves
            // the clip unfinished. The next 0.5 s goes past its end at 1 s.
            Wait(kFlap * 0.6f);
            EXPECT_EQ(Live(HugeBurbird::kFeatherWeapon), 8u);
            Wait(kFlap * 0.5f);
            EXPECT_FALSE(Running(tree));
            // Here the timer restarts near the end of the flap, not in the first tick as it does
            // without an alert.
            EXPECT_GT(bird->GetSpecialAttackTimer(0), firstTick + kFlap * 0.9f);
        }
        // Feathers left in flight would be counted in the next case, which expects exactly none or
        // eight.
        HitManager::CleanAll();
        Manager::DestroyAllNPC(false);
        Frame();
    }
}

TEST_F(HugeBirdTasksTest, FlightGoesTowardTheAlertPointAtFiveOrHalfThatFrozenInOneTick) {
    for (const bool iced : {false, true}) {
        SCOPED_TRACE(iced);
        HugeBurbird* bird = Bird();
        // Already facing the alert point, the bird has no turn to make before it flies.
        bird->GetTransform().SetForward({1, 0, 0});
        bird->SetAlert(At(*bird) + Vector3(20, 0, 0));
        if (iced) bird->iceDebuff = 100.0f;
        engine::BehaviourTree& tree = RunOnce(*bird, "ActionFlyToAlertPos");
        Frame();
        // The task ends in its first tick but leaves the velocity, the walking flag and the clip
        // set, so the bird goes on moving after it.
        EXPECT_FALSE(Running(tree));
        EXPECT_TRUE(bird->unitState.isInWalking);
        EXPECT_TRUE(Plays(*bird, bird->animWalk));
        EXPECT_NEAR(glm::length(bird->GetVelocity()), iced ? 2.5f : 5.0f, 1e-3f);
        Manager::DestroyAllNPC(false);
        Frame();
    }
}

TEST_F(HugeBirdTasksTest, ADashRunsAtEightForThreeSecondsOrForType1061AtTwelveForSixAndHalvesFrozen) {
    struct Case {
        int type;
        bool iced;
        float speed;
        float runTime;
    };
    // Ice halves the speed and leaves the time alone: 8 becomes 4 for 3 s, and 12 becomes 6 for 6
    // s.
    for (const Case c : {Case{kBird, false, 8, 3}, Case{kBird, true, 4, 3}, Case{kEliteBird, false, 12, 6},
                         Case{kEliteBird, true, 6, 6}}) {
        SCOPED_TRACE(testing::Message() << c.type << (c.iced ? " iced" : ""));
        HugeBurbird* bird = Bird(c.type);
        // A new bird is in the air, so it is put on the ground before it dashes.
        Ground(*bird);
        bird->GetTransform().SetForward({1, 0, 0});
        // The fastest dash covers 12 * 6 = 72, so a point 200 away lies beyond its reach and the
        // run has to end by time.
        bird->SetAlert(At(*bird) + Vector3(200, 0, 0));
        if (c.iced) bird->iceDebuff = 100.0f;
        engine::BehaviourTree& tree = RunOnce(*bird, "ActionHugeBurbirdDash");
        Frame();
        EXPECT_NE(bird->GetTouchHitObject(), nullptr) << "the touch rides on the bird from the wind-up";
        EXPECT_TRUE(Plays(*bird, bird->animAngry));
        EXPECT_EQ(bird->GetVelocity(), Vector3(0.0f));
        // 0.1 s past the wind-up, so the checks below see the run itself. The waits that follow
        // count from here.
        Wait(kWindUp + 0.1f);
        EXPECT_TRUE(Plays(*bird, bird->animDash));
        EXPECT_NEAR(glm::length(bird->GetVelocity()), c.speed, 1e-2f);
        // With the 0.1 s already run, this stops 0.1 s short of the end: 2.9 s of 3, or 5.9 s of
        // 6. The next wait of 0.2 s steps over the end.
        Wait(c.runTime - 0.2f);
        EXPECT_TRUE(Running(tree));
        EXPECT_FALSE(bird->isExhausted());
        Wait(0.2f);
        EXPECT_FALSE(Running(tree));
        EXPECT_TRUE(bird->isExhausted());
        // The timer restarts when the run ends, about 0.1 s before this check. A restart at the
        // start of the dash would be seconds off.
        EXPECT_NEAR(bird->GetSpecialAttackTimer(0), engine::Time::GetTime(), 0.25f);
        HitManager::CleanAll();
        Manager::DestroyAllNPC(false);
        Frame();
    }
}

TEST_F(HugeBirdTasksTest, AFallStartedOnTheGroundWaitsForTheGroundTestThenStrikesLandsAndExhaustsTheBird) {
    HugeBurbird* bird = Bird();
    Ground(*bird);
    // Flying with a hidden model is how a take-off leaves the bird, but here it is at height 0.
    bird->isFlying = true;
    bird->ShowModel(false);
    engine::BehaviourTree& tree = RunOnce(*bird, "ActionHugeBurbirdFall");
    Frame();
    EXPECT_TRUE(bird->model->ActiveSelf());
    EXPECT_EQ(bird->GetTransform().GetForward(), Vector3(0, 0, -1));
    EXPECT_FALSE(bird->IsOnGround()) << "the descent has begun";
    // A plain frame leaves out the bird's own physics step, so the ground is not found yet.
    Frame();
    EXPECT_EQ(Live(HugeBurbird::kImpactWeapon), 0u) << "no blow before the ground test";
    // Two frames are needed because the bird's physics step comes after the runtime's step: the
    // ground found in the first is acted on in the second.
    BirdFrame(*bird);
    BirdFrame(*bird);
    EXPECT_EQ(Live(HugeBurbird::kImpactWeapon), 1u);
    EXPECT_EQ(Live(HugeBurbird::kDebrisWeapon), 30u);
    EXPECT_TRUE(Plays(*bird, bird->animLanded));
    // The blow comes at the start of the landed clip, but the bird counts as flying, and is not
    // yet on its feet, until that clip ends.
    EXPECT_TRUE(bird->isFlying);
    BirdFrames(*bird, kLanded + 0.05f);
    EXPECT_FALSE(Running(tree));
    EXPECT_FALSE(bird->isFlying);
    EXPECT_TRUE(bird->isExhausted());
}

TEST_F(HugeBirdTasksTest, ATakeOffRisesHidesTheModelAndRestartsTimerZeroAtItsStartAndOneAndTwoAtItsEnd) {
    HugeBurbird* bird = Bird();
    Ground(*bird);
    engine::BehaviourTree& tree = RunOnce(*bird, "ActionHugeBurbirdTakeoff");
    BirdFrame(*bird);
    const float start = engine::Time::GetTime();
    EXPECT_FLOAT_EQ(bird->GetSpecialAttackTimer(0), start);
    // Goes 0.05 s past the clip, so both its rise at 0.4 s and its end at 1.2 s have happened.
    BirdFrames(*bird, kTakeoff + 0.05f);
    EXPECT_FALSE(Running(tree));
    EXPECT_GT(At(*bird).y, 5.0f) << "the clip's event raised it";
    EXPECT_TRUE(bird->isFlying);
    EXPECT_FALSE(bird->model->ActiveSelf());
    // A count from the start of the take-off would read about 1.25 here. The lower bound only
    // allows for rounding.
    EXPECT_GT(bird->flyTime, -1e-4f);
    EXPECT_LT(bird->flyTime, 0.1f) << "counted from the end of the take-off";
    EXPECT_GT(bird->GetSpecialAttackTimer(1), start + kTakeoff - 0.05f);
    EXPECT_FLOAT_EQ(bird->GetSpecialAttackTimer(1), bird->GetSpecialAttackTimer(2));
}

TEST_F(HugeBirdTasksTest, RestTakesThreeAndAHalfSecondsThenTheStaminaIsFull) {
    HugeBurbird* bird = Bird();
    Ground(*bird);
    bird->EmptyStamina();
    engine::BehaviourTree& tree = RunOnce(*bird, "ActionRest");
    Frame();
    EXPECT_TRUE(Plays(*bird, bird->animExhausted));
    // 3.4 s is just short of the rest and 3.6 s just past it. The bird stays exhausted until the
    // end, so the stamina is filled in one go and not bit by bit.
    Wait(3.4f);
    EXPECT_TRUE(Running(tree));
    EXPECT_TRUE(bird->isExhausted());
    Wait(0.2f);
    EXPECT_FALSE(Running(tree));
    EXPECT_FALSE(bird->isExhausted());
}

TEST_F(HugeBirdTasksTest, TheConditionsReadTheBirdAndAreFalseForAnyOtherUnit) {
    HugeBurbird* bird = Bird();
    Ruvan::RNPC* kuchi = Kuchi({4, 0, 20});
    // The label shows the default limit of 10. Only the comparison is changed here, while the
    // second condition keeps its default one, which 12 s of flight does not meet.
    Ruvan::CheckFlyTime longFlight;
    longFlight.checkType = engine::CompareMethod::GreaterThan;
    Ruvan::CheckFlyTime shortFlight;
    Ruvan::CheckIsExhausted exhausted;
    Ruvan::CheckIsFlying flying;
    EXPECT_EQ(longFlight.GetLabel(), "Fly Time > 10");
    EXPECT_EQ(flying.GetLabel(), "IsFlying");
    bird->flyTime = 12.0f;
    EXPECT_TRUE(longFlight.Check(*bird));
    EXPECT_FALSE(shortFlight.Check(*bird));
    EXPECT_TRUE(flying.Check(*bird));
    EXPECT_FALSE(exhausted.Check(*bird));
    // Both states are turned round, so each condition has been seen true and false on the same
    // bird.
    bird->EmptyStamina();
    bird->isFlying = false;
    EXPECT_TRUE(exhausted.Check(*bird));
    EXPECT_FALSE(flying.Check(*bird));
    EXPECT_FALSE(shortFlight.Check(*kuchi));
    EXPECT_FALSE(exhausted.Check(*kuchi));
    EXPECT_FALSE(flying.Check(*kuchi));
}

}  // namespace
}  // namespace behaviour_test
