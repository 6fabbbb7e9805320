#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "framework/data/RDataSaver.h"
#include "framework/ui/RUIManager.h"
#include "hero/stats/NumAlgorithm.h"
#include "hero/weapons/ChaosWand.h"
#include "hero/weapons/TitanWand.h"
#include "tests/hero/support/HeroFixture.h"
#include "tests/support/VectorAsserts.h"

namespace {

using namespace hero_test;
using Ruvan::NumAlgorithm;
using testing_support::ExpectNear;
using Shape = weapon_test::Shape;
using MoveType = weapon_test::MoveType;

constexpr std::int32_t kKuchi = 200;
constexpr std::int32_t kSwordSwing = 18;  // the short sword's hit object
// The tests' own hit objects and weapons.
constexpr std::int32_t kStillBall = 9120;   // a sphere that stays where it is made
constexpr std::int32_t kHeldBeam = 9121;    // a beam bound to its owner for 0.3 s
constexpr std::int32_t kYoyoWand = 20115;   // fires kStillBall
constexpr std::int32_t kBeamStaff = 20193;  // fires kHeldBeam
constexpr std::int32_t kOddStaff = 20194;   // a special wand (class 12)

class HeroAttackTest : public HeroFixture {
  protected:
    void SetUp() override {
        HeroFixture::SetUp();
        if (HasFatalFailure()) return;
        auto beam = BeamRow();
        beam.RHitObjectType = kHeldBeam;
        beam.moveType = static_cast<std::int32_t>(MoveType::Binding);
        beam.duration = 0.3f;
        PutHitObjects({Row(kStillBall, Shape::Sphere, MoveType::Special), beam});
        PutItems({Item(kYoyoWand, 1, 10, kStillBall), Item(kBeamStaff, 1, 10, kHeldBeam),
                  Item(kOddStaff, 1, 12, weapon_test::kShotType)});
    }

    Ruvan::RUnit* Enemy(Vector3 at) {
        engine::SceneObject* o = RUnitManager::CreateNPC(weapon_test::Clan::Enemy, kKuchi, at);
        EXPECT_NE(o, nullptr);
        return o != nullptr ? o->GetComponent<Ruvan::RUnit>() : nullptr;
    }
    // Turns of the aim until the facing has settled.
    void Settle() {
        for (int i = 0; i < 60; ++i)
            hero_->PlayerAim();
    }
    static Vector3 Toward(Vector3 at) { return glm::normalize(at - Vector3(0, 0, 8)); }
    engine::AnimationLayer& Body() { return *hero_->GetAnimation()->Layer(0); }
    bool Swinging() const { return RPlayer::isMeleeAttack(); }
};

struct AimCase {
    std::string name;
    bool autoAim;
    std::vector<Vector3> enemies;
    int target;  // index, or -1 for none
};

class AimTest : public HeroAttackTest, public testing::WithParamInterface<AimCase> {};

// The nearest enemy by its distance less its capsule, up to 100; without auto-aim one enemy
// farther up the arena than the hero shrinks the reach to 4 for all of them. No target in battle:
// the far end of the arena.
TEST_P(AimTest, TheHeroTurnsToItsTarget) {
    const AimCase& c = GetParam();
    Controls().IsAutoAim = c.autoAim;
    for (const Vector3& at : c.enemies)
        Enemy(at);
    Settle();
    ExpectNear(Facing(*hero_),
               c.target >= 0 ? Toward(c.enemies[static_cast<std::size_t>(c.target)]) : Vector3(0, 0, 1),
               1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AimTest,
    testing::Values(AimCase{"AutoAimTakesTheNearest", true, {{0, 0, 13}, {-5, 0, 6}}, 0},
                    AimCase{"AllBehindReachFar", false, {{-9, 0, 6}, {-20, 0, 2}}, 0},
                    AimCase{"OneAheadShrinksTheReachForAll", false, {{0, 0, 13}, {-5, 0, 6}}, -1},
                    AimCase{"WithinTheLockingRange", false, {{0, 0, 20}, {-3, 0, 6}}, 1},
                    AimCase{"NothingWithinAHundred", true, {{0, 0, 120}}, -1}),
    [](const testing::TestParamInfo<AimCase>& info) { return info.param.name; });

// Dead enemies and enemies whose collider is off are no targets; out of battle the hero faces
// where it runs.
TEST_F(HeroAttackTest, OnlyLivingHittableEnemiesAreAimedAt) {
    Ruvan::RUnit* dead = Enemy({3, 0, 8});
    Ruvan::RUnit* hidden = Enemy({-3, 0, 8});
    Enemy({1, 0, 2});
    dead->unitState.isDead = true;
    hidden->GetObject().GetComponent<engine::Collider>()->SetEnabled(false);
    Settle();
    ExpectNear(Facing(*hero_), Toward({1, 0, 2}), 1e-3f);
    RUnitManager::isInBattle() = false;
    Settle();
    ExpectNear(Facing(*hero_), hero_->GetMoveDir(), 1e-3f);
}

// A target walking steadily (marching or fleeing) on the ground is led by its velocity times the
// shot's flight time; one pursuing, or a bubble or beam weapon, is aimed at where it stands.
TEST_F(HeroAttackTest, ASteadyWalkerIsLed) {
    Ruvan::RUnit* walker = Enemy({0, 0, 18});
    walker->SetVelocity({2, 0, 0});
    const float speed = Ruvan::RDataSaver::RHitObjectDataDic().Get(20100).speed;
    const float d = 10.0f - walker->GetCapsuleRadius();
    struct Case {
        Ruvan::RUnitState::MoveType move;
        std::int32_t weapon;
        bool led;
    };
    using Move = Ruvan::RUnitState::MoveType;
    for (const Case c :
         {Case{Move::Marching, 20100, true}, Case{Move::Flee, 20100, true}, Case{Move::Pursuit, 20100, false},
          Case{Move::Marching, 20116, false}, Case{Move::Marching, weapon_test::kBeamWand, false}}) {
        walker->unitState.moveType = c.move;
        hero_->rangeWeapon = c.weapon == 20100 ? Ruvan::RItemManager::GetNoWeapon() : Make(c.weapon);
        Settle();
        const Vector3 aim = Vector3(0, 0, 18) + (c.led ? walker->GetVelocity() * (d / speed) : Vector3(0.0f));
        ExpectNear(Facing(*hero_), Toward(aim), 1e-3f);
    }
}

// In battle the ranged weapon fires by itself once its interval has passed, finger or not; never
// during a swing, a freeze or with a special wand.
TEST_F(HeroAttackTest, TheRangedWeaponFiresByItselfOnItsInterval) {
    const float interval = hero_->GetRangeAttackRate();
    Frames(interval - 0.05f);
    EXPECT_TRUE(Live(20100).empty());
    Frames(0.1f);
    EXPECT_EQ(Live(20100).size(), 1u);
    EXPECT_EQ(Played("shoot_magicball"), 1);
    Frames(interval, InputFrame().TouchDown(0, {540, 500}));
    EXPECT_EQ(Played("shoot_magicball"), 2) << "with the finger down too";
    Lift();

    hero_->FreezeAttack(1.0f);
    Frames(0.98f);
    EXPECT_TRUE(hero_->IsAttackFreezed());
    EXPECT_EQ(Played("shoot_magicball"), 2) << "frozen";
    Frames(0.04f);
    EXPECT_FALSE(hero_->IsAttackFreezed());
    EXPECT_EQ(Played("shoot_magicball"), 3) << "the interval has long passed once the freeze ends";

    Hold(kOddStaff);
    Frames(2.0f);
    EXPECT_EQ(Played("shoot_magicball"), 3) << "a special wand";
}

struct ChargeCase {
    std::string name;
    float attackRateUps;
    float rate;
};

class ChargeRateTest : public HeroAttackTest, public testing::WithParamInterface<ChargeCase> {};

// The charge grows while the finger holds a charging wand: at rate 1 for a hero of the reference
// interval (about 0.556 s), up to 2 for the fastest (0.1 s), down to 0 for the slowest (5 s).
TEST_P(ChargeRateTest, TheChargeGrowsByTheHerosInterval) {
    const ChargeCase& c = GetParam();
    Hold(kChargingWand);
    hero_->attackRateUps = c.attackRateUps;
    Frames(0.5f, InputFrame().TouchDown(0, {540, 500}));
    EXPECT_NEAR(hero_->GetChargeTimer(), 0.5f * c.rate, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Intervals, ChargeRateTest,
                         testing::Values(ChargeCase{"Reference", 0.0f, 1.0f},
                                         ChargeCase{"Fastest", 1000.0f, 2.0f},
                                         ChargeCase{"Slowest", -1000.0f, 0.0f}),
                         [](const testing::TestParamInfo<ChargeCase>& info) { return info.param.name; });

// An ordinary charging wand completes after its Cooldown at rate 1, with its effect at the muzzle,
// and fires its volley on the lift; lifted before, it fires nothing.
TEST_F(HeroAttackTest, AChargingWandFiresOnlyWhenFullyCharged) {
    Hold(kChargingWand);
    Frames(0.5f, InputFrame().TouchDown(0, {540, 500}));
    EXPECT_TRUE(hero_->ChargeEffect->GetObject().ActiveSelf());
    EXPECT_EQ(Played("weapon_charging"), 1);
    Lift();
    EXPECT_TRUE(Live(weapon_test::kShotType).empty());
    EXPECT_FALSE(hero_->ChargeEffect->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(hero_->GetChargeTimer(), 0.0f);

    Frames(1.05f, InputFrame().TouchDown(0, {540, 500}));
    EXPECT_TRUE(hero_->IsChargeDone());
    EXPECT_EQ(Played("charge_done"), 1);
    EXPECT_TRUE(hero_->ChargeEffectSparks->GetObject().ActiveSelf());
    EXPECT_FALSE(hero_->ChargeEffectEnergy->GetObject().ActiveSelf());
    Lift();
    EXPECT_EQ(Live(weapon_test::kShotType).size(), 1u);
    EXPECT_FALSE(hero_->IsChargeDone());
}

// Without a muzzle on the wand's model the charge still grows but never completes.
TEST_F(HeroAttackTest, AWandWithoutAMuzzleNeverCompletesItsCharge) {
    Ruvan::RItemDataData row = Ruvan::RDataSaver::RItemDataDic().Get(kChargingWand);
    row.Name = "ShortSword";
    PutItems({row});
    Hold(kChargingWand);
    Frames(2.0f, InputFrame().TouchDown(0, {540, 500}));
    EXPECT_GT(hero_->GetChargeTimer(), 1.5f);
    EXPECT_FALSE(hero_->IsChargeDone());
    EXPECT_FALSE(hero_->ChargeEffect->GetObject().ActiveSelf());
}

// The titan and chaos wands fire on any partial charge, with that ratio.
TEST_F(HeroAttackTest, TitanAndChaosWandsFireOnAPartialCharge) {
    Hold(kTitanWand);
    Frames(0.3f, InputFrame().TouchDown(0, {540, 500}));
    Lift();
    ASSERT_EQ(Live(kTitanWand).size(), 1u);
    EXPECT_LT(Live(kTitanWand)[0]->duration, Ruvan::RDataSaver::RHitObjectDataDic().Get(kTitanWand).duration);

    Hold(kChaosWand);
    Frames(0.5f, InputFrame().TouchDown(0, {540, 500}));
    const float q = hero_->GetChargeTimer() / hero_->rangeWeapon->data.Cooldown;
    Lift();
    std::size_t bullets = 0;
    for (const std::int32_t type : {Ruvan::ChaosWand::kPlainBullet, Ruvan::ChaosWand::kFireBullet,
                                    Ruvan::ChaosWand::kIceBullet, Ruvan::ChaosWand::kElecBullet})
        bullets += Live(type).size();
    EXPECT_EQ(bullets, static_cast<std::size_t>(std::floor(15.0f * q)));
    EXPECT_EQ(Played("shoot_magicball"), 2);
}

// Over-charging the titan wand shows the damage multiple above the hero and reddens the effects.
TEST_F(HeroAttackTest, AnOverChargedTitanWandShowsItsMultiple) {
    // Someone else's pop-up on screen: a new wand has none of its own to update.
    Ruvan::RUIManager::ShowPopup("12", {3, 0, 8}, 6, "TextPopup");
    Hold(kTitanWand);
    const auto* titan = dynamic_cast<const Ruvan::TitanWand*>(hero_->rangeWeapon.get());
    ASSERT_NE(titan, nullptr);
    EXPECT_FALSE(Ruvan::RUIManager::IsPopupExists(titan->popupId));
    const engine::Color glow = hero_->ChargeEffectGlow->main.startColor;
    Frames(3.0f, InputFrame().TouchDown(0, {540, 500}));
    EXPECT_TRUE(Ruvan::RUIManager::IsPopupExists(titan->popupId));
    EXPECT_GE(Played("charging_upgrade"), 1);
    const engine::Color now = hero_->ChargeEffectGlow->main.startColor;
    EXPECT_GT(now.r, glow.r);
    EXPECT_LT(now.g, glow.g);
    Lift();
    Down();
    EXPECT_EQ(hero_->ChargeEffectGlow->main.startColor, glow) << "a new charge starts from the colours";
}

// A lift before the swing's interval has passed is dropped; one after it swings. The swing clip's
// events hit and end it, and the sword's stance follows (no volley stands the hero otherwise).
TEST_F(HeroAttackTest, ALiftSwingsOnlyOnceTheIntervalHasPassed) {
    Hold(kShortSword);
    Hold(kOddStaff);
    Down();
    Lift();
    EXPECT_FALSE(Swinging());
    EXPECT_FALSE(hero_->IsPrepareMeleeAttack()) << "dropped, not kept";
    Frames(0.5f);
    EXPECT_FALSE(Swinging()) << "no swing later by itself";

    Down();
    Lift();
    EXPECT_TRUE(Swinging());
    EXPECT_FALSE(hero_->IsPrepareMeleeAttack());
    EXPECT_TRUE(Body().IsPlaying(hero_->_animSlash));
    EXPECT_FLOAT_EQ(hero_->getMeleeAtkTimer(), weapon_test::WeaponFixture::Now());
    Frames(0.25f);
    EXPECT_EQ(Live(kSwordSwing).size(), 1u);
    EXPECT_EQ(Played("sword_slash"), 1);
    Frames(0.3f);
    EXPECT_FALSE(Swinging());
    EXPECT_TRUE(Body().IsPlaying(hero_->_animStandMelee));
}

// A swing whose clip never says "MeleeAttackDone" ends with its clip; a two-handed swing plays at
// 1.5 times its clip's speed.
TEST_F(HeroAttackTest, ASwingWithoutItsEndEventEndsWithItsClip) {
    Hold(kGreatSword);
    hero_->_animSlashTwoHanded = std::make_shared<engine::AnimationClip>("Silent", 0.6f, false);
    Frames(0.9f);
    Down();
    Lift();
    ASSERT_TRUE(Swinging());
    EXPECT_FLOAT_EQ(Body().GetState(hero_->_animSlashTwoHanded)->GetSpeed(), 1.5f);
    Frames(0.45f);
    EXPECT_FALSE(Swinging());
}

// A lift with an empty melee hand waits: the first attack step with a sword and the finger up
// swings.
TEST_F(HeroAttackTest, ALiftWithAnEmptyMeleeHandWaitsForASword) {
    Down();
    Lift();
    EXPECT_TRUE(hero_->IsPrepareMeleeAttack());
    Frames(0.5f);
    EXPECT_TRUE(hero_->IsPrepareMeleeAttack());
    Hold(kShortSword);
    Frame();
    EXPECT_TRUE(Swinging());
}

// A shield rises on the lift whatever the interval, stays up at least 0.3 s, and drops on the
// first finger-down after that.
TEST_F(HeroAttackTest, AShieldRisesAtOnceAndStaysUpAWhile) {
    Hold(kRoundShield);
    engine::BoxCollider* shield = hero_->GetObject().GetComponent<engine::BoxCollider>();
    Down();
    Lift();
    EXPECT_TRUE(Swinging());
    EXPECT_TRUE(shield->IsEnabled());
    Down();
    EXPECT_TRUE(Swinging()) << "within 0.3 s";
    Lift();
    Frames(0.3f);
    Down();
    EXPECT_FALSE(Swinging());
    EXPECT_FALSE(shield->IsEnabled());
}

// Lifting the finger with a fully charged wand and a ready blade fires the charged volley and
// starts the swing in the same update; a swing starting takes the frame's ranged shot.
TEST_F(HeroAttackTest, TheReleaseComesBeforeTheSwingInOneUpdate) {
    Hold(kChargingWand);
    Hold(kShortSword);
    Frames(1.1f, InputFrame().TouchDown(0, {540, 500}));
    ASSERT_TRUE(hero_->IsChargeDone());
    Lift();
    EXPECT_EQ(Live(weapon_test::kShotType).size(), 1u);
    EXPECT_TRUE(Swinging());
    EXPECT_FALSE(hero_->IsChargeDone());
    Frames(1.0f);

    Hold(kMagicWand);
    Down();
    Frame(InputFrame().TouchUp(0));
    // Both are ready when the lift is seen.
    hero_->_rangeAtkTimer = weapon_test::WeaponFixture::Now() - 10.0f;
    const std::size_t shots = Live(1).size();
    Frame();
    EXPECT_TRUE(Swinging());
    EXPECT_EQ(Live(1).size(), shots) << "no shot in the frame the swing starts";
}

// The model in the hand: a wand in the right hand, a bow and a shield in the left, nothing for an
// empty hand; out of battle the melee weapon's model while the finger is up.
TEST_F(HeroAttackTest, TheModelInTheHandFollowsTheWeapon) {
    Hold(kMagicWand);
    Frame();
    ASSERT_NE(hero_->GetCurrentWeapon(), nullptr);
    EXPECT_EQ(hero_->GetCurrentWeaponName(), "MagicWand");
    EXPECT_EQ(hero_->GetCurrentWeapon()->GetTransform().GetParent(), hero_->RightHand.Get());
    Hold(kFlameBow);
    Frame();
    EXPECT_EQ(hero_->GetCurrentWeapon()->GetTransform().GetParent(), hero_->LeftHand.Get());
    RUnitManager::isInBattle() = false;
    Hold(kRoundShield);
    Frame();
    EXPECT_EQ(hero_->GetCurrentWeaponName(), "RoundShield");
    EXPECT_EQ(hero_->GetCurrentWeapon()->GetTransform().GetParent(), hero_->LeftHand.Get());
    EXPECT_TRUE(Body().IsPlaying(hero_->_animStandBlock));
    hero_->rangeWeapon = hero_->meleeWeapon = Ruvan::RItemManager::GetNoWeapon();
    Frame();
    EXPECT_EQ(hero_->GetCurrentWeaponName(), "");
    Runtime().Step(kFrame);
    EXPECT_EQ(hero_->GetCurrentWeapon(), nullptr);
}

// The yoyo wand keeps one ball per shot path on the hero, none in a room or with another weapon.
TEST_F(HeroAttackTest, TheYoyoWandKeepsABallPerShotPath) {
    Hold(kYoyoWand);
    Frame();
    ASSERT_EQ(hero_->GetYoyoBalls().size(), 1u);
    EXPECT_FLOAT_EQ(hero_->GetYoyoBalls()[0]->attackSpeed, hero_->GetRangeAttackRate());
    hero_->angledPathCount = 2;
    Frame();
    EXPECT_EQ(Live(kStillBall).size(), 3u);
    hero_->angledPathCount = 0;
    Frame();
    EXPECT_EQ(Live(kStillBall).size(), 1u);
    RUnitManager::isInSafeHouse() = true;
    Frame();
    EXPECT_TRUE(hero_->GetYoyoBalls().empty());
    EXPECT_TRUE(Live(kStillBall).empty());
    RUnitManager::isInSafeHouse() = false;
    Frame();
    EXPECT_EQ(hero_->GetYoyoBalls().size(), 1u);
    Hold(kMagicWand);
    Frame();
    EXPECT_TRUE(Live(kStillBall).empty());
}

// A beam the hero holds holds back the next volley and ends after its lifetime.
TEST_F(HeroAttackTest, AHeldBeamHoldsBackTheVolleyUntilItEnds) {
    Hold(kBeamStaff);
    hero_->RangeAttack();
    ASSERT_EQ(hero_->GetBindingHitObjects().size(), 1u);
    Frames(0.2f);
    EXPECT_FLOAT_EQ(hero_->GetRangeAtkTimer(), weapon_test::WeaponFixture::Now());
    Frames(0.2f);
    EXPECT_TRUE(hero_->GetBindingHitObjects().empty());
    EXPECT_TRUE(Live(kHeldBeam).empty());
}

}  // namespace
