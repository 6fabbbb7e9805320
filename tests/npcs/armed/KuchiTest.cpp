// The Kuchi tribe: what each variant holds after its set-up, the red bow's double shot, the jump
// attack, and the shield's block, wear and break.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/physics/BoxCollider.h"
#include "framework/data/RDataSaver.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "npcs/armed/Kuchi.h"
#include "tests/npcs/armed/ArmedFixture.h"
#include "units/manager/RUnitManager.h"

namespace npc_test {
namespace {

using Ruvan::Kuchi;
using Manager = Ruvan::RUnitManager;
using Map = Manager::MapPrefabEnum;

class KuchiTest : public ArmedFixture {
  protected:
    // Takes the type first and hides the inherited Make, which MakeArmed still reaches from its
    // own class. The result is null when the unit made is not a Kuchi.
    Kuchi* Make(int type, Clan clan = Clan::Enemy, Vector3 at = {0, 0, 20}) {
        return MakeArmed<Kuchi>(clan, type, at);
    }
    // Counts the whole bullet list, so within a test the expected numbers are running totals and
    // not shots per attack.
    static int Shots() { return static_cast<int>(Ruvan::RHitObjectManager::BulletList().size()); }
};

TEST_F(KuchiTest, EachVariantHoldsItsRowsArmsWithTheClipsAndTreeOfWhatItHolds) {
    // The values index the idle and attack arrays in the loop below, so their order must match the
    // order of the clips there.
    enum Clips { Saber, Arrow, Shield };
    struct Case {
        int type;
        Clan clan;
        int weapon;
        int shield;  // 0: none
        Clips clips;
        bool ranged;
        const char* tree;
    };
    // Type 202 is listed for both clans: its arms and clips are equal and only the tree differs.
    for (const Case& c : {Case{200, Clan::Enemy, 25200, 0, Saber, false, "Kuchi"},
                          Case{201, Clan::Enemy, 25201, 0, Arrow, true, "BowKuchi"},
                          Case{202, Clan::Enemy, 25200, 25004, Shield, false, "ShieldKuchi"},
                          Case{203, Clan::Enemy, 25200, 0, Saber, false, "RedKuchi"},
                          Case{204, Clan::Enemy, 25200, 20401, Shield, false, "RedShieldKuchi"},
                          Case{202, Clan::Player, 25200, 25004, Shield, false, "PlayerShieldKuchi"}}) {
        SCOPED_TRACE(c.tree);
        Kuchi* unit = Make(c.type, c.clan);
        ASSERT_NE(unit, nullptr);
        ASSERT_NE(unit->weapon, nullptr);
        EXPECT_EQ(unit->weapon->itemType, c.weapon);
        EXPECT_NE(unit->GetWeaponObject(), nullptr) << "the weapon's model is in its hand";
        EXPECT_EQ(Ruvan::RItemManager::allItems().count(unit->weapon->ID), 1u) << "a dropped weapon is known";
        EXPECT_EQ(unit->GetShieldObject() != nullptr, c.shield != 0);
        if (c.shield != 0) {
            EXPECT_EQ(unit->GetShield()->itemType, c.shield);
            // A fresh shield lends its full durability as ExHP, the amount that later blows wear
            // down.
            EXPECT_FLOAT_EQ(unit->GetExHP(), unit->GetShield()->durability);
            EXPECT_TRUE(unit->GetShieldCollider()->IsEnabled());
        }
        const engine::ClipRef idle[] = {unit->animIdleSaber, unit->animIdleArrow, unit->animIdleShield};
        const engine::ClipRef attack[] = {unit->animAttackSaber, unit->animAttackArrow,
                                          unit->animAttackShield};
        EXPECT_EQ(unit->animIdle, idle[c.clips]);
        EXPECT_EQ(unit->animAttack, attack[c.clips]);
        EXPECT_EQ(!Manager::IsMeleeUnit(unit->unitFlag), c.ranged);
        EXPECT_EQ(TreeOf(*unit), c.tree);
        unit->GetObject().SetActive(false);
    }
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Warning, "behaviour tree"));
}

TEST_F(KuchiTest, TheRedBowAndRedSwordTakeTheArmsOfTheMap) {
    struct Case {
        Map map;
        int draw;  // the uniform draw 0-2 on another map
        int bow;
        int sword;
    };
    // The fire, snow and rain maps fix the arms. Elsewhere a draw picks one of the same three
    // pairs: a draw of 2 on the night map gives 20300 + 2 = 20302 for the bow and 20202 + 2 =
    // 20204 for the sword.
    for (const Case& c : {Case{Map::FireMap, 0, 20300, 20202}, Case{Map::SnowMap, 0, 20301, 20203},
                          Case{Map::RainMap, 0, 20302, 20204}, Case{Map::NightMap, 2, 20302, 20204},
                          Case{Map::CastleMap, 1, 20301, 20203}}) {
        SCOPED_TRACE(static_cast<int>(c.map));
        // The map has to be set before the units are made, since their arms are chosen during
        // set-up.
        Manager::CurrentScene() = c.map;
        Script({c.draw});
        Kuchi* bow = Make(205);
        Kuchi* sword = Make(206);
        Unscript();
        EXPECT_EQ(bow->weapon->itemType, c.bow);
        EXPECT_EQ(sword->weapon->itemType, c.sword);
        EXPECT_EQ(TreeOf(*bow), "RedBowKuchi");
        EXPECT_EQ(TreeOf(*sword), "RedKuchi");
        if (c.map == Map::NightMap || c.map == Map::CastleMap) {
            // The recorded pair holds the bounds of a draw, with 3 excluded. Finding it shows that
            // the arms really were drawn, which the matching item ids alone would not prove.
            EXPECT_NE(std::find(draws_.begin(), draws_.end(), std::pair<int, int>{0, 3}), draws_.end());
        }
        bow->GetObject().SetActive(false);
        sword->GetObject().SetActive(false);
    }
}

TEST_F(KuchiTest, ARedBowFiresTwoSpreadArrowsAPlainBowAndTheJumpAttackOne) {
    Manager::CurrentScene() = Map::FireMap;
    Kuchi* red = Make(205);
    red->Attack();
    // An assertion and not an expectation, because shots[0] and shots[1] are read next.
    ASSERT_EQ(Shots(), 2);
    const auto& shots = Ruvan::RHitObjectManager::BulletList();
    // Facing -z, its right is -x: one arrow to each side of its facing, alike but mirrored.
    EXPECT_NEAR(shots[0]->dir.x, -shots[1]->dir.x, 1e-4f);
    // Two arrows flying straight ahead would also pass the mirror check with x at 0, so a real
    // sideways part is required. The bound on z keeps the spread narrow, within about 8 degrees of
    // the facing for a direction of unit length.
    EXPECT_GT(std::abs(shots[0]->dir.x), 0.01f);
    EXPECT_NEAR(shots[0]->dir.z, shots[1]->dir.z, 1e-4f);
    EXPECT_LT(shots[0]->dir.z, -0.99f);

    // The jump attack: its clip, the cooldown started, and one standard attack at its blow.
    EXPECT_EQ(red->PerformSpecialAttack(0), red->animJumpAttack);
    EXPECT_TRUE(red->_isSpecialAttack);
    // With the special attack pending, the same Attack() call adds one arrow instead of two,
    // taking the total from 2 to 3, and uses up the flag.
    red->Attack();
    EXPECT_EQ(Shots(), 3);
    EXPECT_FALSE(red->_isSpecialAttack);

    Kuchi* plain = Make(201, Clan::Enemy, {3, 0, 20});
    plain->Attack();
    // The total grows from 3 to 4: the plain bow looses a single arrow.
    EXPECT_EQ(Shots(), 4);
}

TEST_F(KuchiTest, TheJumpPushesForwardWithForceTwenty) {
    Kuchi* unit = Make(200);
    unit->Jump();
    // The Kuchi faces -z, so a forward push has a negative z. It is read before any frame runs.
    EXPECT_NEAR(unit->GetForce().z, -Kuchi::kJumpForce, 1e-4f);
}

TEST_F(KuchiTest, AFrontalSwingOnTheShieldedBodyIsRefusedWholeAShotOrASwingFromBehindIsNot) {
    struct Case {
        const char* what;
        Vector3 at;  // of the hit; the Kuchi stands at (0, 0, 20) facing -z
        MoveType move;
        bool counted;
    };
    // The hits all go to the body collider, so position and move type alone decide. The side case
    // marks the edge of the block: a swing level with the Kuchi, square to its facing, is still
    // refused.
    for (const Case& c : {Case{"a swing from the front", {0, 0.6f, 19}, MoveType::Melee, false},
                          Case{"a swing from the side", {1, 0.6f, 20}, MoveType::Melee, false},
                          Case{"a swing from behind", {0, 0.6f, 21}, MoveType::Melee, true},
                          Case{"a shot from the front", {0, 0.6f, 19}, MoveType::Linear, true}}) {
        SCOPED_TRACE(c.what);
        Kuchi* unit = Make(202);
        const float hp = unit->GetHP();
        Ruvan::RHitObject hit = HitAt(c.at, 1.0f, c.move);
        // A real push is needed here: without one, a force timer at 0 would not show that the
        // block refuses the knockback too.
        hit.knockback = 3.0f;
        // The one expected value covers every trace of the hit, since a refused swing must leave
        // HP, alertness, the be-hit state and the push timer untouched, and a counted one must
        // change them all.
        EXPECT_EQ(unit->BeCollide(&hit, Body(*unit)), c.counted);
        EXPECT_EQ(unit->GetHP() < hp, c.counted);
        EXPECT_EQ(unit->GetIsAlert(), c.counted);
        EXPECT_EQ(unit->unitState.isBeHit, c.counted);
        EXPECT_EQ(unit->GetForceTimer() > 0.0f, c.counted);
        EXPECT_FLOAT_EQ(unit->GetExHP(), 5.0f) << "the shield took nothing";
        unit->GetObject().SetActive(false);
    }
}

TEST_F(KuchiTest, TheShieldWearsBreaksAndFallsOrShatters) {
    struct Case {
        const char* what;
        int hitType;
        float damage;
        MoveType move;
        int roll;  // the draw of every chance
        float exHP;
        bool broken;
        bool dropped;
        bool hurt;
    };
    // The shield starts with 5 points, so a blow of 3 leaves 2 and a blow of 5 leaves 0. Once it
    // breaks, a roll of 10 drops it and a roll of 60 destroys it. The shield breaker leaves ExHP
    // at 5, so a broken shield cannot be recognised by ExHP reaching 0. A Fixed hit passes to the
    // body even though it met the shield's collider.
    for (const Case& c :
         {Case{"a blow of 3 wears it", 0, 3.0f, MoveType::Linear, 99, 2.0f, false, false, false},
          Case{"a blow of 5 breaks it: it falls", 0, 5.0f, MoveType::Linear, 10, 0.0f, true, true, false},
          Case{"a blow of 5 breaks it: it shatters", 0, 5.0f, MoveType::Melee, 60, 0.0f, true, false, false},
          Case{"a shield breaker breaks it at once", 17, 0.5f, MoveType::Melee, 60, 5.0f, true, false, false},
          Case{"a still hit is a body hit", 0, 3.0f, MoveType::Fixed, 99, 5.0f, false, false, true}}) {
        SCOPED_TRACE(c.what);
        Kuchi* unit = Make(202);
        const float hp = unit->GetHP();
        Ruvan::RHitObject hit = HitAt({0, 0.6f, 19}, c.damage, c.move);
        hit.hitObjectType = c.hitType;
        Script({c.roll});
        // True means that the hit was taken, by shield or body; it does not mean that HP fell.
        EXPECT_TRUE(unit->BeCollide(&hit, unit->GetShieldCollider()));
        Unscript();
        EXPECT_FLOAT_EQ(unit->GetExHP(), c.exHP);
        EXPECT_EQ(unit->GetShieldObject() == nullptr, c.broken);
        EXPECT_EQ(unit->GetShieldCollider()->IsEnabled(), !c.broken);
        EXPECT_EQ(OnGround(25004), c.dropped ? 1 : 0);
        EXPECT_EQ(unit->GetHP() < hp, c.hurt);
        EXPECT_EQ(TreeOf(*unit), c.broken ? "Kuchi" : "ShieldKuchi");
        EXPECT_EQ(unit->animWalk, c.broken ? unit->animWalkSaber : unit->animWalkShield);
        // Clears the ground for the next row. Otherwise the shield dropped in the second row would
        // be counted in the third, which expects none.
        Ruvan::DropWeaponManager::DestoryAllWeapon();
        unit->GetObject().SetActive(false);
    }
}

TEST_F(KuchiTest, AnElectricHitKnocksTheArmsLooseHalfTheTimeAndTheFistStaysUnarmed) {
    Kuchi* unit = Make(202);
    // The spark comes from behind and is not a melee hit, so the frontal block cannot refuse it
    // and the roll alone decides.
    Ruvan::RHitObject spark = HitAt({0, 0.6f, 21}, 1.0f, MoveType::Linear);
    spark.elecDamage = 1.0f;
    Script({50});
    unit->BeCollide(&spark, Body(*unit));
    EXPECT_EQ(unit->weapon->itemType, 25200) << "a roll of 50 keeps them";

    // The chance is 50 in 100 and the roll must lie below it: 50 kept the arms, 49 loses them.
    // Weapon and shield go together, and each is found on the ground.
    Script({49});
    unit->BeCollide(&spark, Body(*unit));
    Unscript();
    EXPECT_EQ(unit->weapon->itemType, Kuchi::kFistItem);
    EXPECT_TRUE(unit->IsUnarmed());
    EXPECT_EQ(unit->GetWeaponObject(), nullptr);
    EXPECT_EQ(unit->GetShieldObject(), nullptr);
    EXPECT_EQ(OnGround(25200), 1);
    EXPECT_EQ(OnGround(25004), 1);
    EXPECT_FALSE(!Manager::IsMeleeUnit(unit->unitFlag));
    EXPECT_EQ(TreeOf(*unit), "Kuchi");

    // Nothing more to lose: the tree is chosen again, nothing else changes.
    EXPECT_FALSE(unit->DropWeapons());
    EXPECT_EQ(OnGround(25200), 1);
    EXPECT_EQ(TreeOf(*unit), "Kuchi");
}

TEST_F(KuchiTest, AtDeathAWholeShieldFallsAndTheWeaponFallsByTheTutorialsChance) {
    struct Case {
        int roll;
        bool weaponFalls;
    };
    // The melee tutorial is not done in a fresh game: one in two.
    for (const Case& c : {Case{49, true}, Case{50, false}}) {
        SCOPED_TRACE(c.roll);
        Kuchi* unit = Make(202);
        unit->animDie = nullptr;
        Script({c.roll});
        unit->Die();
        Unscript();
        EXPECT_EQ(OnGround(25004), 1) << "a shield with strength left";
        EXPECT_FALSE(unit->GetShieldCollider()->IsEnabled());
        EXPECT_EQ(OnGround(25200), c.weaponFalls ? 1 : 0);
        // Dying again must not repeat the drops, or one shield would turn into two on the ground.
        unit->Die();
        EXPECT_EQ(OnGround(25004), 1) << "a second death drops nothing";
        // The next row again expects exactly one shield on the ground, so this row's drops have to
        // go first.
        Ruvan::DropWeaponManager::DestoryAllWeapon();
    }
}

TEST_F(KuchiTest, TheShieldClipsRaiseAndLowerTheShieldAndARowsSecondEntryCountsOnlyAsAShield) {
    Kuchi* unit = Make(202);
    unit->RemoveShield();
    EXPECT_FALSE(unit->GetShieldCollider()->IsEnabled());
    // The pair of calls switches the collider off and on again, which decides whether hits can
    // land on the shield.
    unit->TakeShield();
    EXPECT_TRUE(unit->GetShieldCollider()->IsEnabled());

    // A second entry that is no shield id gives no shield, whatever its class.
    Ruvan::RUnitDataData row = *Ruvan::RDataSaver::RUnitDataDic().TryGet(202);
    // The row is a local copy, so the changed arms do not reach the data table that other units
    // are built from.
    row.RWeaponType = {25200, 20403};
    // Initialising a unit that already carries a shield must also undo the old one: model, item
    // and collider all have to go, and the tree has to fall back to the plain one.
    unit->Initialize(row);
    EXPECT_EQ(unit->GetShieldObject(), nullptr);
    EXPECT_EQ(unit->GetShield(), nullptr);
    EXPECT_FALSE(unit->GetShieldCollider()->IsEnabled());
    EXPECT_EQ(TreeOf(*unit), "Kuchi");
}

TEST_F(KuchiTest, AnUnarmedKuchiTakesUpAWeaponOfItsPoolAndItsClipsAndTree) {
    Kuchi* unit = Make(200);
    Script({0});
    // The roll of 0 lets the sword go. The test stops here if it does not, since the pick-up below
    // is meant for an unarmed unit.
    ASSERT_TRUE(unit->DropWeapon());
    Unscript();
    EXPECT_TRUE(unit->IsUnarmed());
    // Type 200 starts with a saber, so the bow clips, the ranged flag and the bow tree that follow
    // must come from the item held and not from the unit's type.
    unit->SetWeapon(Weapon(20301));
    EXPECT_EQ(unit->animAttack, unit->animAttackArrow);
    EXPECT_TRUE(!Manager::IsMeleeUnit(unit->unitFlag));
    EXPECT_EQ(TreeOf(*unit), "BowKuchi");
    EXPECT_NE(unit->GetWeaponObject(), nullptr);
}

// Real swings in a scene: a player-side Kuchi's sword against a shield Kuchi that faces it does not
// hurt (the shield or the block takes it), from behind it does.
TEST_F(KuchiTest, ASwingInTheSceneHurtsAShieldKuchiFromBehindOnly) {
    struct Case {
        const char* what;
        float attackerZ;
        Vector3 facing;
        bool hurts;
    };
    // The shielded Kuchi stands at z = 20 facing -z. Both attackers start 1.2 away and face it, so
    // only the side they strike from differs.
    for (const Case& c :
         {Case{"from the front", 18.8f, {0, 0, 1}, false}, Case{"from behind", 21.2f, {0, 0, -1}, true}}) {
        SCOPED_TRACE(c.what);
        Kuchi* shielded = Make(202);
        const float hp = shielded->GetHP();
        const float shield = shielded->GetExHP();
        Kuchi* attacker = Make(200, Clan::Player, {0, 0, c.attackerZ});
        attacker->GetTransform().SetForward(c.facing);
        Runtime().Step(0.02f);
        ASSERT_NE(attacker->weapon->MeleeAttack(attacker), nullptr);
        // Ten steps of 0.02 s give the swing 0.2 s to reach its target before HP is read.
        for (int i = 0; i < 10; ++i)
            Runtime().Step(0.02f);
        EXPECT_EQ(shielded->GetHP() < hp, c.hurts);
        if (!c.hurts) {
            // Not an exact value: the shield may have worn, or the block may have refused the
            // swing whole.
            EXPECT_LE(shielded->GetExHP(), shield);
        }
        shielded->GetObject().SetActive(false);
        attacker->GetObject().SetActive(false);
        // Removes the remaining hit objects so that a swing from this row cannot strike the pair
        // made for the next.
        Ruvan::RHitObjectManager::CleanAll();
        Runtime().Step(0.02f);
    }
}

// In a scene with the content's tree: the Kuchi's sword knocked loose lands, and the unarmed Kuchi
// sees it, walks to it and takes it up again.
TEST_F(KuchiTest, AnUnarmedKuchiOnItsOwnTreeWalksToAWeaponOfItsPoolAndTakesItUp) {
    World().CreateObject("Weapons")->AddComponent<Ruvan::DropWeaponManager>();
    Kuchi* unit = Make(200);
    ASSERT_TRUE(unit->DropWeapon());
    ASSERT_EQ(OnGround(25200), 1);
    EXPECT_EQ(TreeOf(*unit), "Kuchi");
    // Allows at most 500 steps of 0.02 s, or 10 s of game time, and ends early once the Kuchi is
    // armed. The unit's own updates are called by hand after each step.
    for (int i = 0; i < 500 && unit->IsUnarmed(); ++i) {
        Runtime().Step(0.02f);
        unit->RUnitUpdate();
        unit->RUnitFixedUpdate();
    }
    ASSERT_FALSE(unit->IsUnarmed());
    EXPECT_EQ(unit->weapon->itemType, 25200);
    EXPECT_NE(unit->GetWeaponObject(), nullptr);
    // The ground count returns from 1 to 0, so the Kuchi took up the fallen sword itself and did
    // not receive a second one.
    EXPECT_EQ(OnGround(25200), 0);
}

}  // namespace
}  // namespace npc_test
