// The unit-state and world conditions, and what some of them do besides testing.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "behaviour/base/NPCConditionTask.h"
#include "framework/data/RDataSaver.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"
#include "tests/behaviour/BehaviourFixture.h"

namespace behaviour_test {
namespace {

// Both helpers start the task in a tree on the unit through RunTask and then call Check by hand.
// Use Condition when one instance must be checked more than once or prepared for before the check;
// use Check when a single answer is enough. The params string is JSON and defaults to an empty
// object.
class ConditionsTest : public BehaviourFixture {
  protected:
    Ruvan::NPCConditionTask& Condition(Ruvan::RNPC& unit, const std::string& task,
                                       const std::string& params = "{}") {
        return TaskOf<Ruvan::NPCConditionTask>(RunTask(unit, task, params, true));
    }
    bool Check(Ruvan::RNPC& unit, const std::string& task, const std::string& params = "{}") {
        return Condition(unit, task, params).Check(unit);
    }
};

// The empty-hands flag the weapon-in-sight test reads follows every weapon assigned, as the
// weapon's own item type and class tell it: for every weapon row, and for none.
TEST_F(ConditionsTest, TheEmptyHandsFlagFollowsTheAssignedWeapon) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    EXPECT_FALSE(unit->IsEmptyHanded()) << "a Kuchi comes armed";
    int weapons = 0;
    // Two kinds of row are passed over: items that are not weapons, and weapon rows for which
    // CreateWeapon gives null. Neither adds to the count.
    for (const Ruvan::RItemDataData& row : Ruvan::RDataSaver::RItemDataDic()) {
        if (!Ruvan::RItemManager::IsWeapon(row.RItemType)) continue;
        std::shared_ptr<Ruvan::RWeapon> weapon = Ruvan::RItemManager::CreateWeapon(row.RItemType, false);
        if (weapon == nullptr) continue;
        ++weapons;
        // The expected value is worked out from the weapon's own data, not from the row it was
        // created from. Either condition is enough: the NoWeapon type, or an item class of 0.
        const bool empty = weapon->data.RItemType ==
                               static_cast<std::int32_t>(Ruvan::RItemManager::RItemTypeEnum::NoWeapon) ||
                           weapon->data.ItemClass == 0;
        unit->AssignWeapon(weapon);
        EXPECT_EQ(unit->IsEmptyHanded(), empty) << row.RItemType;
    }
    // Without this the test would also pass if the loop had skipped every row.
    EXPECT_GT(weapons, 1);
    unit->AssignWeapon(Ruvan::RItemManager::CreateWeapon(20100, false));
    EXPECT_TRUE(unit->IsEmptyHanded()) << "the placeholder";
    // Null clears the flag that the placeholder has just set, so having no weapon at all is a
    // different state from holding the placeholder.
    unit->AssignWeapon(nullptr);
    EXPECT_FALSE(unit->IsEmptyHanded()) << "no weapon at all";
}

// Conditions on the unit alone: set the unit up, then the answer.
TEST_F(ConditionsTest, UnitStateTable) {
    // One row of the table. setUp runs on a freshly made unit just before the check, so it
    // overrides whatever state the unit appeared with.
    struct Case {
        const char* task;
        const char* params;
        std::function<void(Ruvan::RNPC&)> setUp;
        bool result;
    };
    // These helpers return a closure that holds its own copy of the vector. It must be a copy,
    // because the closure is called long after the helper's argument is gone.
    const auto at = [](Vector3 p) { return [p](Ruvan::RNPC& u) { u.GetTransform().SetPosition(p); }; };
    const auto face = [](Vector3 f) { return [f](Ruvan::RNPC& u) { u.GetTransform().SetForward(f); }; };
    const auto none = [](Ruvan::RNPC&) {};
    // Rows in pairs pin down a limit from both sides. At z 9.9 a unit is below the fence and at
    // exactly 10 it is not; at exactly 36 it is still inside the map and at 36.1 it is outside.
    const Case cases[] = {
        {"CheckAttackTS", "{}", none, false},  // a unit appears with its attack just made at time 0
        {"CheckAttackTS", "{}", [](Ruvan::RNPC& u) { u.SetLastAttacktime(-2.0f); }, true},
        {"CheckIsElectric", "{}", none, false},
        {"CheckIsElectric", "{}", [](Ruvan::RNPC& u) { u.elecDebuff = 1.0f; }, true},
        {"CheckHasWeapon", "{}", none, false},
        {"CheckHasWeapon", "{}", [](Ruvan::RNPC& u) { u.AssignWeapon(nullptr); }, true},
        {"CheckWeaponID", R"({"weaponId": 25200})", none, true},
        {"CheckWeaponID", R"({"weaponId": 20100})", none, false},
        {"CheckIsAlerted", "{}", none, false},
        {"CheckIsAlerted", "{}",
         [](Ruvan::RNPC& u) {
             // The origin is a valid alert point: being alerted does not depend on the position
             // being different from zero.
             u.SetAlert({0, 0, 0});
         },
         true},
        {"CheckIsSurprised", "{}", [](Ruvan::RNPC& u) { u.surprised = true; }, true},
        {"CheckIsBelowTheFence", "{}", at({0, 0, 9.9f}), true},
        {"CheckIsBelowTheFence", "{}", at({0, 0, 10}), false},
        {"CheckIsOutsideMap", "{}", at({0, 0, 36}), false},
        {"CheckIsOutsideMap", "{}", at({0, 0, 36.1f}), true},
        {"CheckIsFaceForward", "{}", none, true},
        {"CheckIsFaceForward", "{}", face({0.03f, 0, -1}), false},  // 1.7 degrees
        {"CheckIsFaceTarget", "{}",
         [](Ruvan::RNPC& u) {
             // The unit stands at z 20 facing -z, so the point is 10 ahead and 0.01 aside, about
             // 0.06 degrees off. Its height of 2 would add some 11 degrees if it counted, so this
             // row also shows that height is ignored.
             u.SetAlert({0.01f, 2, 10});
         },
         true},
        {"CheckIsFaceTarget", "{}",
         [](Ruvan::RNPC& u) {
             // One aside over 10 ahead is about 5.7 degrees, which is too far off to count as
             // facing the target.
             u.SetAlert({1, 0, 10});
         },
         false},
        {"CheckIsFaceTarget", "{}", none, false},  // the alert point ahead, but no alert
        {"CheckItemOnGround", "{}", none, false},
        {"CheckAnyPickableItem", "{}", none, false},
        {"CheckIsWeaponInSign", "{}", none, false},
    };
    for (const Case& c : cases) {
        Ruvan::RNPC* unit = Kuchi({0, 0, 20});
        c.setUp(*unit);
        EXPECT_EQ(Check(*unit, c.task, c.params), c.result) << c.task << " " << c.params;
        // The next row places its unit at the same spot, so this one is taken out of play first.
        unit->GetObject().SetActive(false);
    }
}

TEST_F(ConditionsTest, APlayerSideUnitFacesForwardAlongPlusZ) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 10}, Clan::Player);
    // Forward depends on the clan: a newly made enemy passes this check in the table above, while
    // a newly made player-side unit fails it until it is turned to +z.
    EXPECT_FALSE(Check(*unit, "CheckIsFaceForward"));
    unit->GetTransform().SetForward({0, 0, 1});
    EXPECT_TRUE(Check(*unit, "CheckIsFaceForward"));
}

TEST_F(ConditionsTest, AHitIsSeenOnce) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    auto& hit = Condition(*unit, "CheckHitFlag");
    // The flag is raised after the condition has been fetched, because a check uses it up. The
    // same instance is then asked twice, and the second answer is false since the first check
    // cleared the flag.
    unit->unitState.isBeHit = true;
    EXPECT_TRUE(hit.Check(*unit));
    EXPECT_FALSE(hit.Check(*unit));
    EXPECT_FALSE(unit->unitState.isBeHit);
}

TEST_F(ConditionsTest, ADeadUnitPlaysItsDieClipAgainAndStopsItsTree) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    ASSERT_TRUE(Owner(*unit)->IsTreeRunning());
    EXPECT_TRUE(Check(*unit, "CheckIsDead"));
    unit->unitState.isDead = true;
    // The idle clip is put on first, so that the die clip found playing below must have been
    // started after this point.
    Player(*unit).Play(unit->animIdle);
    auto& dead = Condition(*unit, "CheckIsDead");
    // A false answer here has side effects: the check starts the die clip and stops the unit's
    // tree. The condition is true for a living unit, as its label "isDead == false" says.
    EXPECT_FALSE(dead.Check(*unit));
    EXPECT_FALSE(Owner(*unit)->IsTreeRunning());
    // Faded in at fixed speed over 0.1 s, not switched at once.
    engine::AnimationState* die = Player(*unit).GetState(unit->animDie);
    ASSERT_NE(die, nullptr);
    EXPECT_TRUE(die->IsPlaying());
    EXPECT_TRUE(die->IsFading());
}

TEST_F(ConditionsTest, AnElectrifiedWalkerStandsIdleButKeepsItsVelocity) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    RunTask(*unit, "ActionRunDown");
    Frame();
    // The velocity is taken after the frame in which the run began, and no further frame is run
    // before it is compared, so the check alone could have changed it.
    const Vector3 v = unit->GetVelocity();
    unit->elecDebuff = 1.0f;
    EXPECT_TRUE(Check(*unit, "CheckIsElectric"));
    // The check itself clears the walking flag and switches to the idle clip. It does not brake
    // the unit, so a caller that needs it to stand still must stop it separately.
    EXPECT_FALSE(unit->unitState.isInWalking);
    EXPECT_TRUE(Plays(*unit, unit->animIdle));
    EXPECT_EQ(unit->GetVelocity(), v);
}

TEST_F(ConditionsTest, SightFindsTheHeroAndLeavesTheLastTargetWhenItFindsNothing) {
    Ruvan::RUnit* hero = Hero({0, 0, 15});
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});  // sight 8
    // The hero is 5 away, inside the sight of 8.
    EXPECT_TRUE(Check(*unit, "CheckIsEnemyInSign"));
    EXPECT_EQ(unit->GetTarget(), hero);
    EXPECT_EQ(unit->GetAlertPos(), Vector3(0, 0, 15));

    // Now the hero is 18 away and out of sight. The failed search leaves both the target and the
    // alert point as they were, so a target that is set does not prove that anything is in sight
    // now.
    hero->GetTransform().SetPosition({0, 0, 2});
    EXPECT_FALSE(Check(*unit, "CheckIsEnemyInSign"));
    EXPECT_EQ(unit->GetTarget(), hero);
    EXPECT_EQ(unit->GetAlertPos(), Vector3(0, 0, 15));

    // The danger search sets the alert point only.
    hero->GetTransform().SetPosition({0, 0, 16});
    // The target is cleared so that a leftover from the first search cannot be mistaken for one
    // set by the danger search.
    unit->SetTarget(nullptr);
    EXPECT_TRUE(Check(*unit, "CheckIsDangerEnemyInSign"));
    EXPECT_EQ(unit->GetTarget(), nullptr);
    EXPECT_EQ(unit->GetAlertPos(), Vector3(0, 0, 16));
}

TEST_F(ConditionsTest, OnlyTheTowerInSightIsFoundUnlessTheSeekerIsABoss) {
    // The hero is 48 away from the unit, far out of sight, which leaves the tower, 7 away, as the
    // one thing to find.
    Hero({0, 0, 60});
    Ruvan::StoneTower* tower = Manager::CreateStoneTower();  // at z 5
    Ruvan::RNPC* unit = Kuchi({0, 0, 12});
    EXPECT_TRUE(Check(*unit, "CheckIsEnemyInSign"));
    EXPECT_EQ(unit->GetTarget(), tower);
    unit->unitFlag = 2;  // a boss
    // The distance has not changed, so the false answer below comes from the boss flag and not
    // from range.
    unit->SetTarget(nullptr);
    EXPECT_FALSE(Check(*unit, "CheckIsEnemyInSign"));
}

// Surface distances from a Kuchi to the stone tower (at z 5, capsule radius 1).
TEST_F(ConditionsTest, TargetRangesBySurfaceDistance) {
    struct Case {
        float surface;
        bool jump;
        bool inReach;  // the sword reaches 1.4, less 0.1
    };
    Ruvan::StoneTower* tower = Manager::CreateStoneTower();
    // The values lie around the limits. Reach ends at 1.4 - 0.1 = 1.3, so 1.0 is inside and 1.5
    // outside. The jump range begins above 2.0, includes 2.5 and 3.75, and ends before 4.0, so at
    // 1.5 and 2.0 neither condition holds.
    for (const Case& c : {Case{1.0f, false, true}, Case{1.5f, false, false}, Case{2.0f, false, false},
                          Case{2.5f, true, false}, Case{3.75f, true, false}, Case{4.0f, false, false}}) {
        SCOPED_TRACE(testing::Message() << "surface distance " << c.surface);
        // The previous pass ended with the tower dead, so it has to be revived before it can be a
        // target again.
        tower->unitState.isDead = false;
        // The tower's near surface is at z 5 + 1 = 6. A surface distance of 2.5 therefore puts the
        // unit at z 8.5.
        Ruvan::RNPC* unit = Kuchi({0, 0, 6.0f + c.surface});
        unit->SetTarget(tower);
        EXPECT_EQ(Check(*unit, "CheckIsInKuchiJumpRange"), c.jump);
        EXPECT_EQ(Check(*unit, "CheckIsTargetInRange"), c.inReach);
        // A fallen target is no target, though it stands where it stood.
        tower->unitState.isDead = true;
        EXPECT_FALSE(Check(*unit, "CheckIsInKuchiJumpRange"));
        EXPECT_FALSE(Check(*unit, "CheckIsTargetInRange"));
        unit->GetObject().SetActive(false);
    }
}

TEST_F(ConditionsTest, ReachAndJumpRangeSearchesSetTheTarget) {
    Hero({0, 0, 60});
    Ruvan::RNPC* dummy = Make(Clan::Player, kStraw, {0, 0, 18});
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    EXPECT_FALSE(Check(*unit, "CheckIsEnemyInRange"));  // 1.6 from its surface; the sword reaches 1.4
    EXPECT_TRUE(Check(*unit, "CheckIsInJumpRange", R"({"distance": 2})"));
    EXPECT_EQ(unit->GetTarget(), dummy);
    // The dummy is now 1.5 from the unit's centre and 1.1 from it by surface, which is within the
    // sword's reach.
    dummy->GetTransform().SetPosition({0, 0, 18.5f});
    unit->SetTarget(nullptr);
    EXPECT_TRUE(Check(*unit, "CheckIsEnemyInRange"));
    EXPECT_EQ(unit->GetTarget(), dummy);
}

TEST_F(ConditionsTest, Labels) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    struct Case {
        const char* task;
        const char* params;
        const char* label;
    };
    // Labels are compared letter for letter, and the two sight searches share one. The weapon
    // label is built from the task's parameter, not from what the unit holds: 7 gives "Weapon is
    // 7" although this unit carries 25200.
    for (const Case& c :
         {Case{"CheckAttackTS", "{}", "Attack CD Ready"}, Case{"CheckIsDead", "{}", "isDead == false"},
          Case{"CheckHasWeapon", "{}", "No weapon"},
          Case{"CheckWeaponID", R"({"weaponId": 7})", "Weapon is 7"},
          Case{"CheckIsEnemyInSign", "{}", "IsEnmeyInSign"},
          Case{"CheckIsDangerEnemyInSign", "{}", "IsEnmeyInSign"},
          Case{"CheckIsInJumpRange", "{}", "IsEnemyInJumpRange"},
          Case{"CheckIsWeaponInSign", "{}", "IsSeeWeapon"}})
        EXPECT_EQ(Condition(*unit, c.task, c.params).GetLabel(), c.label) << c.task;
}

}  // namespace
}  // namespace behaviour_test
