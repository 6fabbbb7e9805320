#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "hero/stats/NumAlgorithm.h"
#include "hero/weapons/TitanWand.h"
#include "items/drops/GoldCount.h"
#include "items/model/RItemManager.h"
#include "tests/hero/support/HeroFixture.h"

namespace {

using namespace hero_test;
using Ruvan::NumAlgorithm;

class HeroStateTest : public HeroFixture {
  protected:
    // Counts PlayerDataUpdateAction.
    int updates_ = 0;
    void Listen() {
        RPlayer::PlayerDataUpdateAction().Add(engine::ListenerId::Keyed(this, 1), [this] { ++updates_; });
    }
};

// The hero of a new run: health and mana, the start coins, empty hands and ring slots, the shield
// and force field off, the capsule on, the standing clip with the arm masks, the marker beside the
// hero and hidden.
TEST_F(HeroStateTest, ANewRunsHeroStartsFromItsSetUp) {
    EXPECT_EQ(RPlayer::Instance(), hero_);
    EXPECT_FLOAT_EQ(hero_->GetHP(), 10.0f);
    EXPECT_FLOAT_EQ(hero_->GetMaxHP(), 10.0f);
    EXPECT_EQ(hero_->GetMana(), 0);
    EXPECT_EQ(hero_->GetMaxMana(), 8);
    EXPECT_EQ(Ruvan::GoldCount::Coin(), RUnitManager::Instance()->StartCoins);
    EXPECT_EQ(hero_->manaCharge, 1);
    EXPECT_FLOAT_EQ(hero_->spread, 20.0f);
    EXPECT_EQ(hero_->forwardPathCount, 1);
    EXPECT_TRUE(RPlayer::isAutoEquip());
    const auto empty = Ruvan::RItemManager::GetNoWeapon();
    EXPECT_EQ(hero_->rangeWeapon, empty);
    EXPECT_EQ(hero_->meleeWeapon, empty);
    for (const auto& ring : hero_->equipments)
        EXPECT_EQ(ring, empty);

    engine::SceneObject& body = hero_->GetObject();
    EXPECT_FALSE(body.GetComponent<engine::BoxCollider>()->IsEnabled());
    EXPECT_FALSE(body.GetComponent<engine::SphereCollider>()->IsEnabled());
    EXPECT_TRUE(body.GetComponent<engine::CapsuleCollider>()->IsEnabled());
    EXPECT_FLOAT_EQ(RPlayer::colliderRadius(), 0.4f);

    engine::AnimationPlayer* animation = hero_->GetAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->Layer(0)->IsPlaying(hero_->_animStand));
    EXPECT_EQ(animation->Layer(1)->GetMask(), hero_->_rightArmMask);
    EXPECT_EQ(animation->Layer(2)->GetMask(), hero_->_leftArmMask);
    EXPECT_EQ(animation->Layer(3)->GetMask(), hero_->_bothArmsMask);

    ASSERT_TRUE(hero_->TargetPoint);
    EXPECT_NE(hero_->TargetPoint->GetParent(), &hero_->GetTransform());
    EXPECT_FALSE(hero_->TargetPoint->GetObject().ActiveSelf());
    EXPECT_FALSE(hero_->ChargeEffect->GetObject().ActiveSelf());
    EXPECT_FALSE(hero_->DizzyStars->GetObject().ActiveSelf());
}

// The marker goes with the hero although it no longer lies under it.
TEST_F(HeroStateTest, TheMarkerGoesWithTheHero) {
    const engine::Ref<engine::Transform> marker = hero_->TargetPoint;
    engine::Destroy(&hero_->GetObject());
    hero_ = nullptr;
    Runtime().Step(kFrame);
    EXPECT_TRUE(engine::IsNull(marker));
}

// Mana is held to [0, maximum], or at the maximum while the manager's infinite mana is on; the
// bottles keep what they are given. Every setter tells the screens.
TEST_F(HeroStateTest, ManaIsClampedAndEverySetterTellsTheScreens) {
    Listen();
    struct Case {
        int set;
        bool infinite;
        int stored;
    };
    for (const Case c : {Case{-3, false, 0}, Case{20, false, 8}, Case{5, false, 5}, Case{0, true, 8}}) {
        RUnitManager::Instance()->InfinitMana = c.infinite;
        hero_->SetMana(c.set);
        EXPECT_EQ(hero_->GetMana(), c.stored) << c.set << (c.infinite ? " with infinite mana" : "");
    }
    EXPECT_EQ(updates_, 4);
    hero_->SetHeartInBottle(40);
    hero_->SetManaInBottle(-1);
    EXPECT_EQ(hero_->GetHeartInBottle(), 40);
    EXPECT_TRUE(hero_->IsHeartBottleFull());
    EXPECT_EQ(hero_->GetManaInBottle(), -1);
    EXPECT_FALSE(hero_->IsManaBottleFull());
    hero_->SetHP(3.0f);
    hero_->SetMaxHP(12.0f);
    hero_->SetExHP(2.0f);
    hero_->SetMaxMana(9);
    EXPECT_EQ(updates_, 10);
}

// Super mode and the tower's overclock around the hero halve the ranged interval once, either or
// both; ring 20710 halves the swing's interval once more.
TEST_F(HeroStateTest, SuperModeAndOverclockHalveTheIntervalsOnce) {
    Hold(kShortSword);  // swings every 0.4 s
    const float ranged = NumAlgorithm::GetRangeAttackRate(0.0f);
    struct Case {
        bool super;
        bool overclock;
        bool ring;
        float rangedShare;
        float swing;
    };
    for (const Case c : {Case{false, false, false, 1.0f, 0.4f}, Case{true, false, false, 0.5f, 0.2f},
                         Case{false, true, false, 0.5f, 0.2f}, Case{true, true, false, 0.5f, 0.2f},
                         Case{true, true, true, 0.5f, 0.1f}, Case{false, false, true, 1.0f, 0.2f}}) {
        hero_->SetSuperMode(c.super ? 10.0f : 0.0f);
        Tower().zoneOverclock = c.overclock ? 1 : 0;
        Wear(c.ring ? std::initializer_list<std::int32_t>{RWeapon::kFastSwingRing}
                    : std::initializer_list<std::int32_t>{});
        SCOPED_TRACE(std::string(c.super ? "super " : "") + (c.overclock ? "overclock " : "") +
                     (c.ring ? "ring" : ""));
        EXPECT_FLOAT_EQ(hero_->GetRangeAttackRate(), ranged * c.rangedShare);
        EXPECT_FLOAT_EQ(hero_->GetMeleeAttackRate(), c.swing);
    }
    // The overclock reaches only as far as the tower's effect range.
    hero_->SetSuperMode(0.0f);
    Tower().zoneOverclock = 1;
    hero_->GetTransform().SetPosition({0, 0, 20});
    EXPECT_FLOAT_EQ(hero_->GetRangeAttackRate(), ranged);
    hero_->meleeWeapon = nullptr;
    EXPECT_EQ(hero_->GetMeleeAttackRate(), std::numeric_limits<float>::max());
}

// In battle a titan wand charged beyond its full charge slows the hero linearly to 30 % at ten
// times the charge; at a full charge or less, or out of battle, the hero runs at full speed.
TEST_F(HeroStateTest, AnOverChargedTitanWandSlowsTheHero) {
    const auto titan = Hold(kTitanWand);
    const float full = NumAlgorithm::GetSpeed(0.0f);
    struct Case {
        float ratio;
        bool battle;
        float share;
    };
    for (const Case c : {Case{0.5f, true, 1.0f}, Case{1.0f, true, 1.0f}, Case{5.0f, true, 0.65f},
                         Case{10.0f, true, 0.3f}, Case{20.0f, true, 0.3f}, Case{10.0f, false, 1.0f}}) {
        RUnitManager::isInBattle() = c.battle;
        hero_->_chargeTimer = c.ratio * titan->data.Cooldown;
        EXPECT_NEAR(hero_->GetSpeed(), full * c.share, 1e-4f)
            << "ratio " << c.ratio << (c.battle ? "" : " out of battle");
        EXPECT_FLOAT_EQ(hero_->FS, hero_->GetSpeed());
    }
    hero_->iceDebuff = 1.0f;
    RUnitManager::isInBattle() = false;
    EXPECT_FLOAT_EQ(hero_->GetMoveSpeed(), full * 0.5f);
}

// While dead only the hit flash runs out.
TEST_F(HeroStateTest, ADeadHerosUpdateOnlyEndsItsFlash) {
    hero_->MeshFlash();
    hero_->fireDebuff = 5.0f;
    hero_->unitState.isDead = true;
    for (int i = 0; i < 10; ++i) {
        Runtime().Step(kFrame);
        hero_->RDeadUnitUpdate();
    }
    EXPECT_LE(hero_->GetFlashTimer(), 0.0f);
    EXPECT_FLOAT_EQ(hero_->fireDebuff, 5.0f);
    EXPECT_EQ(hero_->GetTransform().GetPosition(), Vector3(0, 0, 8));
}

}  // namespace
