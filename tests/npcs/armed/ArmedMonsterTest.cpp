// The dark guards and war mushrooms: their arms, clips and trees, the shield of a guard and the
// weapon a mushroom keeps in the air.

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/physics/BoxCollider.h"
#include "npcs/armed/DarkGuard.h"
#include "npcs/armed/Warshroom.h"
#include "tests/npcs/armed/ArmedFixture.h"
#include "units/manager/RUnitManager.h"

namespace npc_test {
namespace {

using Ruvan::DarkGuard;
using Ruvan::Warshroom;
using Manager = Ruvan::RUnitManager;

// The first four are unit types for MakeArmed, the rest item ids to compare with itemType; both
// are plain ints, so the compiler will not catch a mix-up.
constexpr int kGuard = 520;
constexpr int kShieldGuard = 521;
constexpr int kWarshroom = 440;
constexpr int kBowWarshroom = 441;
constexpr int kRoundShield = 20401;
constexpr int kGreatSword = 20205;  // two-handed
constexpr int kBlade = 25200;
constexpr int kBow = 25201;

class ArmedMonsterTest : public ArmedFixture {};

TEST_F(ArmedMonsterTest, AGuardsShieldChoosesItsClipsAndTreeAndATwoHandedWeaponDropsIt) {
    // This type is expected to start on the plain DarkGuard tree; the shield tree appears only
    // once SetWeapon hands it item 20401.
    DarkGuard* guard = MakeArmed<DarkGuard>(Clan::Enemy, kShieldGuard);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->weapon->itemType, kBlade);
    EXPECT_TRUE(guard->weapon->noVisualEffect);
    EXPECT_EQ(TreeOf(*guard), "DarkGuard");
    EXPECT_EQ(guard->_specialAttackCD, (std::vector<float>{3.0f, 8.0f, 8.0f}));
    EXPECT_EQ(Ruvan::RItemManager::allItems().count(guard->weapon->ID), 1u);
    Frames(1.0f);
    // The call returns the clip to play and stamps the attack time with the current clock.
    EXPECT_EQ(guard->PerformSpecialAttack(2), guard->animDashShield);
    EXPECT_FLOAT_EQ(guard->GetLastAttacktime(), engine::Time::GetTime());

    // SetWeapon also takes shields: the item brings a model, an enabled collider and 10 points of
    // ExHP, and moves the idle and attack clips to their shield versions.
    guard->SetWeapon(Weapon(kRoundShield));
    EXPECT_NE(guard->GetShieldObject(), nullptr);
    EXPECT_TRUE(guard->GetShieldCollider()->IsEnabled());
    EXPECT_FLOAT_EQ(guard->GetExHP(), 10.0f);
    EXPECT_EQ(guard->animIdle, guard->animStandShield);
    EXPECT_EQ(guard->animAttack, guard->animSlashShield);
    EXPECT_EQ(TreeOf(*guard), "DarkGuardShield");

    // A two-handed weapon leaves no room for the shield, which has to land on the ground rather
    // than vanish, with its collider switched off.
    guard->SetWeapon(Weapon(kGreatSword));
    EXPECT_EQ(guard->GetShieldObject(), nullptr);
    EXPECT_FALSE(guard->GetShieldCollider()->IsEnabled());
    EXPECT_EQ(OnGround(kRoundShield), 1);
    EXPECT_EQ(guard->animAttack, guard->animSlash);
    EXPECT_EQ(TreeOf(*guard), "DarkGuardSword");
    EXPECT_NEAR(guard->GetWeaponObject()->GetTransform().GetLocalScale().x, DarkGuard::kTwoHandedScale,
                1e-4f);

    // The scripted roll of 0 makes the drop certain; real rolls are restored before the checks.
    Script({0});
    EXPECT_TRUE(guard->DropWeapons());
    Unscript();
    EXPECT_EQ(guard->weapon->itemType, DarkGuard::kFistItem);
    EXPECT_TRUE(guard->IsUnarmed());
    EXPECT_EQ(OnGround(kGreatSword), 1);
    EXPECT_EQ(TreeOf(*guard), "DarkGuard");
    EXPECT_FALSE(guard->DropWeapons()) << "only the fist is left";
}

TEST_F(ArmedMonsterTest, AGuardsShieldRefusesFrontalSwingsAndBreaksUnderAShieldBreaker) {
    DarkGuard* guard = MakeArmed<DarkGuard>(Clan::Enemy, kGuard);
    guard->SetWeapon(Weapon(kRoundShield));
    const float hp = guard->GetHP();
    // The swing comes from z = 19 against a guard at z = 20 and strikes the body collider, so the
    // refusal rests on direction and not on touching the shield.
    Ruvan::RHitObject swing = HitAt({0, 0.6f, 19}, 2.0f, MoveType::Melee);
    EXPECT_FALSE(guard->BeCollide(&swing, Body(*guard)));
    EXPECT_FLOAT_EQ(guard->GetHP(), hp);

    Ruvan::RHitObject breaker = HitAt({0, 0.6f, 19}, 0.5f, MoveType::Melee);
    // At 0.5 damage the hit could not wear down a shield of 10 points, so the break must come from
    // the hit type. BeCollide returns true this time, although the guard's HP stays whole.
    breaker.hitObjectType = 17;
    Script({99});  // shattered, not dropped
    EXPECT_TRUE(guard->BeCollide(&breaker, guard->GetShieldCollider()));
    Unscript();
    EXPECT_EQ(guard->GetShieldObject(), nullptr);
    EXPECT_EQ(OnGround(kRoundShield), 0);
    EXPECT_FLOAT_EQ(guard->GetHP(), hp);
    EXPECT_EQ(TreeOf(*guard), "DarkGuard");
    EXPECT_EQ(guard->animIdle, guard->animStandSword);
}

TEST_F(ArmedMonsterTest, AWarshroomsWeaponChoosesItsClipsTreeAndStyle) {
    struct Case {
        int type;
        Clan clan;
        int weapon;
        bool ranged;
        const char* tree;
    };
    // Type 441 appears on both sides because the clan changes only its tree; weapon, clips and
    // ranged style stay the same.
    for (const Case& c : {Case{kWarshroom, Clan::Enemy, kBlade, false, "Warshroom"},
                          Case{kBowWarshroom, Clan::Enemy, kBow, true, "WarshroomBow"},
                          Case{kBowWarshroom, Clan::Player, kBow, true, "PlayerWarshroomBow"}}) {
        SCOPED_TRACE(c.tree);
        Warshroom* unit = MakeArmed<Warshroom>(c.clan, c.type);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->weapon->itemType, c.weapon);
        EXPECT_NE(unit->GetWeaponObject(), nullptr);
        EXPECT_EQ(Ruvan::RItemManager::allItems().count(unit->weapon->ID), 1u);
        EXPECT_EQ(unit->animAttack, c.ranged ? unit->animAttackBow : unit->animAttackBlade);
        EXPECT_EQ(!Manager::IsMeleeUnit(unit->unitFlag), c.ranged);
        EXPECT_EQ(TreeOf(*unit), c.tree);
        EXPECT_EQ(unit->PerformSpecialAttack(1), unit->animDash);
        // Each unit is made at the same default point, so the last one is switched off before the
        // next appears.
        unit->GetObject().SetActive(false);
    }
}

TEST_F(ArmedMonsterTest, AWarshroomInTheAirKeepsItsWeaponAndOnTheGroundDropsItToItsFist) {
    Warshroom* unit = MakeArmed<Warshroom>(Clan::Enemy, kBowWarshroom);
    // One spark serves both halves of the test, so the only difference between keeping and losing
    // the bow is whether the mushroom is airborne.
    Ruvan::RHitObject spark = HitAt({0, 0.6f, 21}, 0.5f, MoveType::Linear);
    spark.elecDamage = 1.0f;

    unit->TakeOff(2.0f, 4.0f);
    Script({0});  // every chance comes up
    EXPECT_TRUE(unit->BeCollide(&spark, Body(*unit)));
    EXPECT_FALSE(unit->DropWeapons());
    EXPECT_EQ(unit->weapon->itemType, kBow);
    EXPECT_EQ(OnGround(kBow), 0);

    // The fixed updates carry the landing through. The script set above is still in force for the
    // second hit, so a lost weapon there shows the ground and not a luckier roll.
    unit->Landing(100.0f);
    for (int step = 0; step < 5; ++step)
        unit->RUnitFixedUpdate();
    ASSERT_TRUE(unit->IsOnGround());
    EXPECT_TRUE(unit->BeCollide(&spark, Body(*unit)));
    Unscript();
    EXPECT_EQ(unit->weapon->itemType, Warshroom::kFistItem);
    EXPECT_EQ(OnGround(kBow), 1);
    // Losing the bow also changes the fighting style: the unit flag turns to melee and the bow
    // tree gives way to the one the blade mushroom uses.
    EXPECT_TRUE(Manager::IsMeleeUnit(unit->unitFlag));
    EXPECT_EQ(unit->animWalk, unit->animWalkNoWeapon);
    EXPECT_EQ(TreeOf(*unit), "Warshroom");
}

TEST_F(ArmedMonsterTest, AWarshroomsLeapFlagsAreSetByItsClipAndClearedAtDeath) {
    Warshroom* unit = MakeArmed<Warshroom>(Clan::Enemy, kWarshroom);
    unit->Jump();
    EXPECT_TRUE(unit->IsStartJump());
    EXPECT_FALSE(unit->IsStartLanding());
    unit->Landing();
    EXPECT_TRUE(unit->IsStartLanding());
    // No frame runs between Die() and the checks, so both flags must be cleared within the call
    // itself, with no death clip to do it.
    unit->animDie = nullptr;
    Script({99});
    unit->Die();
    Unscript();
    EXPECT_FALSE(unit->IsStartJump());
    EXPECT_FALSE(unit->IsStartLanding());
    EXPECT_EQ(OnGround(kBlade), 0) << "a roll of 99 keeps the weapon";
}

}  // namespace
}  // namespace npc_test
