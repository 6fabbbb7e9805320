/*
 * Checks the numbers that weapons give to the hit objects they make, from damage and size to
 * homing and launch point. A test sets the conditions first (table rows, worn rings, tower zones,
 * the pass count, super mode), then makes a weapon, creates a hit object with it and reads the
 * fields at once. A condition set after creation would therefore not show in the result. Zones,
 * table rows and the pass count stay in force between the checks of one test until they are
 * changed again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "hero/beam/BeamController.h"
#include "hero/stats/NumAlgorithm.h"
#include "npcs/base/RNPC.h"
#include "tests/hero/support/WeaponFixture.h"
#include "tests/support/VectorAsserts.h"

namespace {

using namespace weapon_test;
using Ruvan::NumAlgorithm;

class DamageFormulaTest : public WeaponFixture {
  protected:
    // The hero's wand shot: GetDamage(1, 0.5, 1) = 2 + sqrt(2.5) + 0.5.
    static float WandDamage() { return NumAlgorithm::GetDamage(1.0f, 0.5f, 1.0f); }
    // Makes a new weapon on each call, so that rows and rings changed just before are taken into
    // account. The weapon's shared pointer is a temporary dropped on return; the caller gets a raw
    // pointer to the hit object, which it does not own.
    RHitObject* HeroShot(std::int32_t weapon = kWand) {
        return Make(weapon)->CreateHitObject(hero_, Vector3(0));
    }
};

// Monsters add and the hero multiplies. A monster's hit is its own 2 plus the claw's flat 1 plus 2
// for each pass: 2 + 1 + 4 = 7 at count 2. The hero's sword and active item take a factor of count
// x 3, so the bomb's 4 becomes 4 x 2 x 3 = 24. At count 0 that factor is left out, or the damage
// would be 0.
TEST_F(DamageFormulaTest, BaseDamageByWielderWeaponAndPass) {
    Ruvan::RUnit* monster = Monster({0, 0, 20}, 2.0f);
    struct Case {
        const char* what;
        Ruvan::RUnit* wielder;
        std::int32_t weapon;
        int pass;
        float damage;
    };
    const Case cases[] = {
        {"a monster: its damage and the flat damage", monster, kClaw, 0, 3.0f},
        {"a monster in the second pass: + 1 x 2", monster, kClaw, 1, 5.0f},
        {"a monster in the final level: + 2 x 2", monster, kClaw, 2, 7.0f},
        {"the hero's wand: the damage curve of the summed stats", hero_, kWand, 0, WandDamage()},
        {"the hero's wand in the second pass: unchanged", hero_, kWand, 1, WandDamage()},
        {"the hero's sword: its DamageUps", hero_, kSword, 0, 3.0f},
        {"the hero's sword in the second pass: x 1 x 3", hero_, kSword, 1, 9.0f},
        {"the hero's active item: its flat damage", hero_, kBomb, 0, 4.0f},
        {"the hero's active item in the final level: x 2 x 3", hero_, kBomb, 2, 24.0f},
    };
    for (const Case& c : cases) {
        RUnitManager::NewGamePlusCount() = c.pass;
        RHitObject* h = Make(c.weapon)->CreateHitObject(c.wielder, Vector3(0));
        ASSERT_NE(h, nullptr) << c.what;
        EXPECT_FLOAT_EQ(h->attackDamage, c.damage) << c.what;
    }
}

// With super mode and the Overload zone both active the factor is still 2, not 4. The range goes
// by distance from the tower: z = 8 is 3 away and inside the 6, z = 20 is 15 away and outside.
TEST_F(DamageFormulaTest, SuperModeAndOverloadDoubleOnceBetweenThem) {
    Tower().zoneOverload = 1;
    struct Case {
        bool super;
        Vector3 heroAt;
        float factor;
    };
    // The tower's range: 6 around (0, 0, 5).
    const Case cases[] = {{false, {0, 0, 20}, 1.0f},
                          {true, {0, 0, 20}, 2.0f},
                          {false, {0, 0, 8}, 2.0f},
                          {true, {0, 0, 8}, 2.0f}};
    // The last row leaves the hero in super mode and in range, and the active-item check after the
    // loop depends on it: its 4 is measured with both doublings in force. Keep that row last.
    for (const Case& c : cases) {
        hero_->SetSuperMode(c.super ? 10.0f : 0.0f);
        hero_->GetTransform().SetPosition(c.heroAt);
        const std::string what = std::string(c.super ? "super mode" : "no super mode") +
                                 (c.heroAt.z < 11.0f ? ", in the Overload range" : ", out of range");
        EXPECT_FLOAT_EQ(HeroShot(kWand)->attackDamage, c.factor * WandDamage()) << what << ", wand";
        EXPECT_FLOAT_EQ(HeroShot(kSword)->attackDamage, c.factor * 3.0f) << what << ", sword";
    }
    // An active item is never doubled.
    EXPECT_FLOAT_EQ(HeroShot(kBomb)->attackDamage, 4.0f);
}

TEST_F(DamageFormulaTest, SwingRings) {
    struct Case {
        // An initializer_list only points to its elements. Here the backing arrays live as long as
        // `cases`, because the structs are initialised with braces in place; a Case kept beyond
        // that would dangle.
        std::initializer_list<std::int32_t> rings;
        float damage;
        float radius;
        float angle;
    };
    const Case cases[] = {
        {{}, 3.0f, 0.3f, 120.0f},
        {{RWeapon::kHeavySwingRing}, 6.0f, 0.3f, 120.0f},
        {{RWeapon::kHeavySwingRing, RWeapon::kWideSwingRing, RWeapon::kRoundSwingRing}, 6.0f, 0.45f, 360.0f},
        {{RWeapon::kHeavySwingRing, RWeapon::kWideSwingRing, RWeapon::kFastSwingRing,
          RWeapon::kRoundSwingRing},
         9.0f,
         0.45f,
         360.0f},
    };
    for (const Case& c : cases) {
        Wear(c.rings);
        const RHitObject* swing = HeroShot(kSword);
        EXPECT_FLOAT_EQ(swing->attackDamage, c.damage) << c.rings.size() << " rings";
        EXPECT_FLOAT_EQ(swing->colliderData.radius, c.radius) << c.rings.size() << " rings";
        EXPECT_FLOAT_EQ(swing->colliderData.angle, c.angle) << c.rings.size() << " rings";
    }
    // The swing rings leave shots alone.
    const RHitObject* shot = HeroShot(kWand);
    EXPECT_FLOAT_EQ(shot->attackDamage, WandDamage());
    EXPECT_FLOAT_EQ(shot->colliderData.radius, 0.3f);
}

// Each ring lowers the tracking level, and a lower level turns faster. The wand's shot follows 1 -
// 0.4 n: 0.6 with one ring, 0.2 with two, while three would give -0.2 and are held at 0.1. The
// longer life, 2.5 instead of 2, does not grow with the number of rings.
TEST_F(DamageFormulaTest, HomingRings) {
    struct Case {
        std::int32_t weapon;
        int rings;
        MoveType move;
        float trackingLevel;
        float duration;
    };
    const Case cases[] = {
        {kWand, 1, MoveType::Tracking, 0.6f, 2.5f},
        {kWand, 2, MoveType::Tracking, 0.2f, 2.5f},
        {kWand, 3, MoveType::Tracking, 0.1f, 2.5f},   // the floor
        {kBeamWand, 1, MoveType::Fixed, 0.1f, 2.0f},  // 0.3 - 0.5, floored; a still beam lives no longer
    };
    for (const Case& c : cases) {
        // Empties the slots first, because the loop fills just the first c.rings of them: the
        // one-ring beam case comes after a case with three rings.
        Wear({});
        for (int i = 0; i < c.rings; ++i)
            hero_->equipments.at(static_cast<std::size_t>(i)) = Make(RWeapon::kHomingRing);
        const RHitObject* h = HeroShot(c.weapon);
        EXPECT_EQ(h->colliderData.moveType, c.move) << c.rings << " rings on " << c.weapon;
        EXPECT_NEAR(h->trackingLevel, c.trackingLevel, 1e-6f) << c.rings << " rings on " << c.weapon;
        EXPECT_FLOAT_EQ(h->duration, c.duration) << c.rings << " rings on " << c.weapon;
    }
    // A homing row turns faster; a beam that did not track starts at 1 - 0.5 n.
    Wear({RWeapon::kHomingRing});
    PutItems({Item(kWand, 1, 10, kHomingType)});
    EXPECT_NEAR(HeroShot(kWand)->trackingLevel, 0.2f, 1e-6f);
    Ruvan::RHitObjectDataData still = BeamRow();
    // A level of 0 means that the row does not track. Taken as a starting value it would end at
    // the floor of 0.1; instead the ring starts from 1, and 1 - 0.5 x 1 gives 0.5.
    still.trackLevel = 0.0f;
    PutHitObjects({still});
    EXPECT_NEAR(HeroShot(kBeamWand)->trackingLevel, 0.5f, 1e-6f);
}

// Which field changes depends on the kind of shot. A beam holds its length in `speed`, so rune and
// ring multiply the same field: 8 x 1.5 x 2 = 24. For the wand's shot the rune stretches the
// duration from 2 to 3, and the ring doubles the speed from 10 to 20.
TEST_F(DamageFormulaTest, ExtendRuneThenShotSpeedRing) {
    Tower().zoneExtend = 1;
    Wear({RWeapon::kShotSpeedRing});
    // In range: the beam is half again as long, then doubled by the ring; its controller takes that
    // length.
    const RHitObject* beam = HeroShot(kBeamWand);
    EXPECT_FLOAT_EQ(beam->speed, 8.0f * 1.5f * 2.0f);
    ASSERT_NE(beam->beamController.Get(), nullptr);
    EXPECT_FLOAT_EQ(beam->beamController->GetLength(), 24.0f);
    const RHitObject* shot = HeroShot(kWand);
    EXPECT_FLOAT_EQ(shot->duration, 3.0f);
    EXPECT_FLOAT_EQ(shot->speed, 20.0f);
    // Out of range only the ring counts.
    hero_->GetTransform().SetPosition({0, 0, 20});
    EXPECT_FLOAT_EQ(HeroShot(kBeamWand)->speed, 16.0f);
    EXPECT_FLOAT_EQ(HeroShot(kWand)->duration, 2.0f);
    // A monster's shot gets neither.
    Ruvan::RUnit* monster = Monster({0, 0, 8}, 1.0f);
    // This monster stands 3 from the tower, inside the range, so its side and not its distance
    // keeps the rune's effect away.
    const RHitObject* theirs = Make(kClaw)->CreateHitObject(monster, Vector3(0));
    EXPECT_FLOAT_EQ(theirs->speed, 10.0f);
    EXPECT_FLOAT_EQ(theirs->duration, 2.0f);
}

TEST_F(DamageFormulaTest, KnockbackBounceAndBigShotRings) {
    Wear({RWeapon::kKnockbackRing, RWeapon::kKnockbackRing, RWeapon::kBounceRing});
    RHitObject* shot = HeroShot(kWand);
    EXPECT_FLOAT_EQ(shot->knockback, 1.0f + 16.0f);
    EXPECT_EQ(shot->bounce, 2);
    EXPECT_EQ(shot->colliderData.targetCount, 3);

    Wear({RWeapon::kBigShotRing});
    shot = HeroShot(kWand);
    // Half the scale of the shot made with the ring on. The super-mode check below doubles it
    // again, so it compares the two enlarged shots with each other. It has to be read before
    // `shot` is pointed at another hit object.
    const float templateScale = shot->GetTransform()->GetLocalScale().x / 2.0f;
    EXPECT_FLOAT_EQ(shot->colliderData.radius, 0.6f);
    EXPECT_FLOAT_EQ(shot->knockback, 3.0f);
    const RHitObject* beam = HeroShot(kBeamWand);
    testing_support::ExpectNear(beam->colliderData.size, {0.24f, 0.6f, 0.5f});
    // Not for a sword.
    const RHitObject* swing = HeroShot(kSword);
    EXPECT_FLOAT_EQ(swing->colliderData.radius, 0.3f);
    EXPECT_FLOAT_EQ(swing->knockback, 1.0f);
    // Super mode does the same without the ring.
    Wear({});
    hero_->SetSuperMode(5.0f);
    shot = HeroShot(kWand);
    EXPECT_FLOAT_EQ(shot->colliderData.radius, 0.6f);
    EXPECT_FLOAT_EQ(shot->GetTransform()->GetLocalScale().x, 2.0f * templateScale);

    // Hit-object type 12 starts with a bounce.
    PutHitObjects({Row(RWeapon::kBouncingShotType, Shape::Sphere, MoveType::Linear)});
    PutItems({Item(kClaw, 2, 0, RWeapon::kBouncingShotType)});
    EXPECT_EQ(Make(kClaw)->CreateHitObject(Monster({0, 0, 20}, 1.0f), Vector3(0))->bounce, 1);
}

// The order in the name shows in the first case: 2 + 1 + 2 = 5 is replaced by 1, whereas applying
// the rune first would end at 1 + 2 = 3. The rune needs both the range and the enemy side; the
// other two cases each miss one of these and keep the 5.
TEST_F(DamageFormulaTest, NewGamePlusThenTheMod1Rune) {
    Ruvan::StoneTower& tower = Tower();
    tower.zoneMod1 = 1;
    RUnitManager::NewGamePlusCount() = 1;
    struct Case {
        const char* what;
        Vector3 at;
        float damage;
        Clan clan;
        float expected;
    };
    const Case cases[] = {
        {"an enemy in range hits for 1, even in a later pass", {0, 0, 9}, 2.0f, Clan::Enemy, 1.0f},
        {"an enemy out of range gets the pass's + 2", {0, 0, 20}, 2.0f, Clan::Enemy, 5.0f},
        {"a player-side unit in range keeps its damage", {0, 0, 9}, 2.0f, Clan::Player, 5.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(
            Make(kClaw)->CreateHitObject(Monster(c.at, c.damage, c.clan), Vector3(0))->attackDamage,
            c.expected)
            << c.what;
    // A harmless monster hit stays harmless in a later pass.
    tower.zoneMod1 = 0;
    // The pass count is still 1, which adds 2 to a hit that has damage. A hit of 0 is left out of
    // that bonus, or harmless contacts would start to hurt in later passes.
    PutItems({Item(kClaw, 2, 0, kShotType)});
    EXPECT_FLOAT_EQ(Make(kClaw)->CreateHitObject(Monster({0, 0, 20}, 0.0f), Vector3(0))->attackDamage, 0.0f);
}

// Monsters face -z here, so a forward shot from z = 20 starts one unit ahead, at z = 19. A swing
// gets no such lead and stays at the monster's own x and z. Both take their height from the
// manager's constants.
TEST_F(DamageFormulaTest, LaunchPointsAndHeadings) {
    Ruvan::RUnit* monster = Monster({2, 0, 20}, 1.0f);
    const std::shared_ptr<RWeapon> claw = Make(kClaw);
    RHitObject* h = claw->ForwardBulletAttack(monster);
    testing_support::ExpectNear(h->GetPosition(), {2, RHitObjectManager::STANDARD_HEIGHT, 19});
    testing_support::ExpectNear(h->dir, {0, 0, -1});
    EXPECT_EQ(h->clanType, Clan::Enemy);
    EXPECT_EQ(h->targetClanType, Clan::Player);
    EXPECT_EQ(h->ownerUID, monster->ID);
    EXPECT_EQ(h->colliderData.ItemType, kClaw);

    // Attack picks by the row's motion: a shot ahead, or a swing at swing height.
    testing_support::ExpectNear(claw->Attack(monster)->firePos, {2, RHitObjectManager::STANDARD_HEIGHT, 19});
    PutItems({Item(kClaw, 2, 0, kSwingType)});
    testing_support::ExpectNear(Make(kClaw)->Attack(monster)->firePos,
                                {2, RHitObjectManager::MELEE_HEIGHT, 20});

    // Shoot keeps the turn from the shooter's facing (+z) to the shot.
    h = Make(kWand)->Shoot(hero_, {1, 1.2f, 9}, {1, 0, 0});
    EXPECT_NEAR(h->angleOffset, 90.0f, 1e-3f);
    testing_support::ExpectNear(h->GetPosition(), {1, 1.2f, 9});
    testing_support::ExpectNear(h->GetTransform()->GetForward(), {1, 0, 0});
    EXPECT_EQ(h->targetClanType, Clan::Enemy);

    // A bound row rides on its owner at the offset.
    PutItems({Item(kWand, 1, 10, kBindingType)});
    h = Make(kWand)->CreateHitObject(hero_, {0, 1, 0.5f});
    ASSERT_NE(h->GetTransform()->GetParent(), nullptr);
    EXPECT_EQ(&h->GetTransform()->GetParent()->GetObject(), &hero_->GetObject());
    testing_support::ExpectNear(h->GetTransform()->GetLocalPosition(), {0, 1, 0.5f});
}

// The target's height is dropped to 0 before the heading is worked out. The first throw starts 2
// above the monster, at (0, 2, 20), and heads for (3, 0, 16), which gives (3, -2, -4); with the
// target's own y of 5 it would point upwards. The second overload takes the start point itself
// instead of a height.
TEST_F(DamageFormulaTest, ThrowsLandOnTheGround) {
    Ruvan::RUnit* monster = Monster({0, 0, 20}, 1.0f);
    const std::size_t before = LiveCount();
    Make(kClaw)->Throw(monster, Vector3(3, 5, 16), 2.0f);
    Make(kClaw)->Throw(monster, Vector3(1, 1, 18), Vector3(-3, 7, 14));
    const std::vector<RHitObject*> made = MadeSince(before);
    ASSERT_EQ(made.size(), 2u);
    testing_support::ExpectNear(made[0]->GetTargetPos(), {3, 0, 16});
    testing_support::ExpectNear(made[0]->GetPosition(), {0, 2, 20});
    testing_support::ExpectNear(made[0]->dir, engine::SafeNormalize(Vector3(3, -2, -4)));
    EXPECT_FLOAT_EQ(made[0]->peakControl, 1.0f);
    testing_support::ExpectNear(made[1]->GetTargetPos(), {-3, 0, 14});
    testing_support::ExpectNear(made[1]->GetPosition(), {1, 1, 18});
    testing_support::ExpectNear(made[1]->dir, engine::SafeNormalize(Vector3(-4, -1, -4)));
}

TEST_F(DamageFormulaTest, SummonsOnlyWithAUnitAndNoHitObject) {
    Ruvan::RItemDataData summon = Item(kBomb, 1, 0, 0);
    summon.RUnitType = RUnitManager::kStrawDecoyType;
    PutItems({summon});
    const std::size_t friends = RUnitManager::FriendList().size();
    Make(kBomb)->Summon(hero_, {2, 0, 12});
    ASSERT_EQ(RUnitManager::FriendList().size(), friends + 1);
    auto* made = dynamic_cast<Ruvan::RNPC*>(RUnitManager::FriendList().back().Get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->RUnitType, RUnitManager::kStrawDecoyType);
    testing_support::ExpectNear(made->BornPos, {2, 0, 12});
    testing_support::ExpectNear(made->GetTransform().GetForward(), {0, 0, 1});

    // Counted before the summoner is made, so the + 1 leaves room for the summoned unit alone.
    // This relies on Monster not entering its unit into the enemy list.
    const std::size_t enemies = RUnitManager::EnemyList().size();
    Make(kBomb)->Summon(Monster({0, 0, 20}, 1.0f), {-2, 0, 30});
    ASSERT_EQ(RUnitManager::EnemyList().size(), enemies + 1);
    testing_support::ExpectNear(RUnitManager::EnemyList().back()->GetTransform().GetForward(), {0, 0, -1});

    // A row that fires does not summon.
    summon.RHitObjectType = kShotType;
    PutItems({summon});
    Make(kBomb)->Summon(hero_, {2, 0, 12});
    EXPECT_EQ(RUnitManager::FriendList().size(), friends + 1);
}

// The wielder's own damage is taken off the finished hit: 2 + 1 - 2 = 1, and in the second pass 2
// + 1 + 2 - 2 = 3. The monster is in tower range throughout, which matters once the zone is
// switched on.
TEST_F(DamageFormulaTest, AttackWithoutTheMonstersOwnDamage) {
    Ruvan::RUnit* monster = Monster({0, 0, 9}, 2.0f);
    EXPECT_FLOAT_EQ(Make(kClaw)->AttackWithoutUnitDamage(monster, Vector3(0))->attackDamage, 1.0f);
    RUnitManager::NewGamePlusCount() = 1;
    EXPECT_FLOAT_EQ(Make(kClaw)->AttackWithoutUnitDamage(monster, Vector3(0))->attackDamage, 3.0f);
    // The Mod1 rune's 1 less the monster's 2 would heal; it stays at 0.
    Tower().zoneMod1 = 1;
    EXPECT_FLOAT_EQ(Make(kClaw)->AttackWithoutUnitDamage(monster, Vector3(0))->attackDamage, 0.0f);
    // The hero's keeps its damage.
    RUnitManager::NewGamePlusCount() = 0;
    EXPECT_FLOAT_EQ(Make(kWand)->AttackWithoutUnitDamage(hero_, Vector3(0))->attackDamage, WandDamage());
}

TEST_F(DamageFormulaTest, OnlyAMonstersWeaponHidesItsEffects) {
    const std::shared_ptr<RWeapon> claw = Make(kClaw);
    claw->noVisualEffect = true;
    EXPECT_TRUE(claw->CreateHitObject(Monster({0, 0, 20}, 1.0f), Vector3(0))->noVisualEffect);
    EXPECT_FALSE(claw->CreateHitObject(hero_, Vector3(0))->noVisualEffect);
    EXPECT_FALSE(Make(kClaw)->CreateHitObject(Monster({0, 0, 20}, 1.0f), Vector3(0))->noVisualEffect);
}

// Missing data shows at two levels. Without an item row there is no weapon at all; with an item
// row but no hit-object row the weapon exists, and its attacks return null and leave no live
// object behind.
TEST_F(DamageFormulaTest, MissingRowsShootNothing) {
    EXPECT_EQ(Ruvan::RItemManager::CreateWeapon(29999, true), nullptr);
    EXPECT_TRUE(log_.Contains("RItem.Init: RItemData has no row with the key 29999; skipped"));

    const std::size_t before = LiveCount();
    const std::shared_ptr<RWeapon> gun = Make(kBrokenGun);
    ASSERT_NE(gun, nullptr);
    Ruvan::RUnit* monster = Monster({0, 0, 20}, 1.0f);
    // Cleared so that the message about key 9199 must come from the attacks below and not from
    // making the gun.
    log_.Clear();
    EXPECT_EQ(gun->Attack(monster), nullptr);
    EXPECT_EQ(gun->Shoot(hero_, {0, 1.2f, 9}, {0, 0, 1}), nullptr);
    EXPECT_EQ(gun->AttackWithoutUnitDamage(monster, Vector3(0)), nullptr);
    gun->Throw(monster, Vector3(0, 0, 10), 1.0f);
    EXPECT_EQ(LiveCount(), before);
    EXPECT_TRUE(
        log_.Contains("RHitObjectManager.FetchHitObject: RHitObjectData has no row with the key 9199"));
    // No unit, no shot.
    EXPECT_EQ(Make(kClaw)->CreateHitObject(nullptr, Vector3(0)), nullptr);
    EXPECT_EQ(Make(kClaw)->ForwardBulletAttack(nullptr), nullptr);
}

}  // namespace
