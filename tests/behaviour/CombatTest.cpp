// The combat tasks: attacks with and without a clip, the standing attack's interval and turn, the
// special attacks' cooldowns, the tower's shots and dying on command.

#include <gtest/gtest.h>

#include "behaviour/base/NPCConditionTask.h"
#include "behaviour/combat/ActionAttackEnemy.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "npcs/armed/Kuchi.h"
#include "tests/behaviour/BehaviourFixture.h"

namespace behaviour_test {
namespace {

using HitManager = Ruvan::RHitObjectManager;

// Adds a count of live hits and a ready-made set of special attack cooldowns to the behaviour
// fixture.
class CombatTest : public BehaviourFixture {
  protected:
    // Hits already marked for despawn may still be in the shared list; they count as 0, so the
    // result is the number still in play.
    static int LiveHits() {
        int n = 0;
        for (const Ruvan::RHitObject* h : HitManager::BulletList())
            n += h->NeedDespawn() ? 0 : 1;
        return n;
    }
    // Special attacks 0 and 1 with cooldowns of 2 and 5 s, last used at the start.
    static void GiveSpecialAttacks(Ruvan::RNPC& unit) {
        // Both vectors are indexed by the task's attackId: attack 1 has the 5 s cooldown.
        unit._specialAttackCD = {2.0f, 5.0f};
        unit._specialAttackTimer = {0.0f, 0.0f};
    }
};

// With no clip there is no event to wait for, so the hit, the time stamp and the end of the task
// all fall in a single frame.
TEST_F(CombatTest, AUnitWithoutAnAttackClipAttacksInTheTickTheTaskStarts) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    unit->animAttack = nullptr;
    Wait(1.0f);
    engine::BehaviourTree& tree = RunOnce(*unit, "ActionAttack");
    // Read before the step. The clock moves on by 0.02 s before the tree ticks, so the attack is
    // stamped with this time plus one frame.
    const float before = engine::Time::GetTime();
    Frame();
    EXPECT_EQ(LiveHits(), 1);
    EXPECT_NEAR(unit->GetLastAttacktime(), before + kFrame, 1e-4f);
    // RunOnce's tree holds two tasks; the front one is the attack, the other belongs to the
    // endless wait after it.
    EXPECT_FALSE(TaskOf<engine::ActionTask>(tree).IsRunning());
}

TEST_F(CombatTest, TheAttackClipMakesTheAttackAtItsEventAndEndsInIdle) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    unit->SetVelocity({1, 0, 0});
    // RunOnce rather than RunTask: a repeating tree would enter the attack again and spoil the
    // final count of one hit.
    engine::BehaviourTree& tree = RunOnce(*unit, "ActionAttack");
    Frame();
    EXPECT_EQ(unit->GetVelocity(), Vector3(0.0f));
    EXPECT_FALSE(unit->unitState.isInWalking);
    EXPECT_EQ(LiveHits(), 0);
    // The two waits bracket the clip: its event has fired after about 0.42 s while the task still
    // runs, and by about 0.82 s the task has ended.
    Wait(0.4f);
    EXPECT_EQ(LiveHits(), 1);
    EXPECT_TRUE(TaskOf<engine::ActionTask>(tree).IsRunning());
    Wait(0.4f);
    EXPECT_FALSE(TaskOf<engine::ActionTask>(tree).IsRunning());
    EXPECT_TRUE(Plays(*unit, unit->animIdle));
    EXPECT_EQ(LiveHits(), 1);
}

TEST_F(CombatTest, TheStandingAttackWaitsForItsIntervalAndTurnsAtOnceOnTheGround) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    // The offset (3, 2.5, 0) loses its height and becomes (3, 0, 0), so the expected forward is
    // (1, 0, 0).
    unit->SetAlert({3, 2.5f, 20});  // to the right, above the unit
    engine::BehaviourTree& tree = RunTask(*unit, "ActionAttackEnemy");
    // Wait steps the engine, so the tree is already ticking during these 1.5 s, which are longer
    // than the 1.2 s interval.
    Wait(1.5f);
    Frame();
    // Turned fully in one tick, along the ground.
    EXPECT_NEAR(unit->GetTransform().GetForward().x, 1.0f, 1e-5f);
    EXPECT_NEAR(unit->GetTransform().GetForward().y, 0.0f, 1e-5f);
    EXPECT_EQ(TaskOf<Ruvan::ActionAttackEnemy>(tree).dir.y, 0.0f);
    const float attacked = unit->GetLastAttacktime();
    Wait(0.8f);  // the clip, with its one attack
    EXPECT_EQ(LiveHits(), 1);

    // Entered again within the interval (1.2 s): idle, success at once, no attack.
    Frame();
    // An unchanged stamp shows that entering the task again made no new attack.
    EXPECT_EQ(unit->GetLastAttacktime(), attacked);
    EXPECT_TRUE(Plays(*unit, unit->animIdle));
    EXPECT_FALSE(TaskOf<engine::ActionTask>(tree).IsRunning());
    Wait(0.3f);
    EXPECT_EQ(LiveHits(), 1);
}

// All three tasks must start the cooldown, whether or not they play an attack. Each pass stamps
// attack 1, then asks the cooldown check just before and just after the 5 s are over.
TEST_F(CombatTest, ASpecialAttackBlocksItsCooldownCheckForItsCooldown) {
    for (const char* task :
         {"ActionSpecialAttack", "ActionFakeSpecialAttack", "ActionSetSpecialAttackTimer"}) {
        SCOPED_TRACE(task);
        Ruvan::RNPC* unit = Kuchi({0, 0, 20});
        GiveSpecialAttacks(*unit);
        // Longer than both cooldowns, so neither attack is still blocked by its timer of 0.
        Wait(6.0f);
        // One frame ahead, because the clock advances before the task runs in the next step.
        const float started = engine::Time::GetTime() + kFrame;
        RunTask(*unit, task, R"({"attackId": 1})");
        Frame();
        EXPECT_NEAR(unit->GetSpecialAttackTimer(1), started, 1e-4f);
        // The stamp goes to the slot named by attackId; the other attack keeps its old time.
        EXPECT_EQ(unit->GetSpecialAttackTimer(0), 0.0f);
        // Only the special attack plays a clip (the Kuchi's PerformSpecialAttack gives its jump attack).
        EXPECT_EQ(Plays(*unit, static_cast<Ruvan::Kuchi*>(unit)->animJumpAttack),
                  std::string(task) == "ActionSpecialAttack");

        // The timer lives on the unit, not in the tree, so it survives the switch to the
        // condition.
        engine::BehaviourTree& check = RunTask(*unit, "CheckSpecialAttackTS", R"({"attackId": 1})", true);
        auto& ready = TaskOf<Ruvan::NPCConditionTask>(check);
        // 4.9 s after the stamp is short of the 5 s cooldown; the further 0.2 s makes 5.1 s and
        // the check passes.
        Wait(4.9f);
        EXPECT_FALSE(ready.Check(*unit));
        Wait(0.2f);
        EXPECT_TRUE(ready.Check(*unit));
        // Takes this unit out of play before the next pass makes its own on the same spot.
        unit->GetObject().SetActive(false);
    }
}

TEST_F(CombatTest, TheTowersForwardShotFliesAlongPlusZFromShotHeight) {
    Ruvan::RNPC* unit = Kuchi({2, 0, 10}, Clan::Player);
    RunTask(*unit, "ActionTowerAttackForward");
    Frame();
    // Fatal when there is no shot, since back() on an empty list is undefined.
    ASSERT_EQ(LiveHits(), 1);
    const Ruvan::RHitObject* shot = HitManager::BulletList().back();
    EXPECT_NEAR(shot->dir.z, 1.0f, 1e-5f);
    // Here the clock is read after the frame, so no extra frame is added to the expected time.
    EXPECT_NEAR(unit->GetLastAttacktime(), engine::Time::GetTime(), 1e-4f);
}

TEST_F(CombatTest, Labels) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    GiveSpecialAttacks(*unit);
    struct Case {
        const char* task;
        const char* label;
    };
    for (const Case& c :
         {Case{"ActionSpecialAttack", "S-Attack: 1"},
          Case{"ActionSetSpecialAttackTimer", "Set S-Attack Timer: 1"},
          Case{"ActionFakeSpecialAttack", "Fake S-Attack: 1"}, Case{"ActionAttack", "ActionAttack"}}) {
        // ActionAttack takes no attackId and its label is its bare name; the other labels end in
        // the id passed here.
        engine::BehaviourTree& tree =
            RunTask(*unit, c.task, std::string(c.task) == "ActionAttack" ? "{}" : R"({"attackId": 1})");
        EXPECT_EQ(tree.Tasks().front().task->GetLabel(), c.label);
    }
}

}  // namespace
}  // namespace behaviour_test
