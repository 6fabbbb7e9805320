#include <gtest/gtest.h>

#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "items/drops/DropWeaponManager.h"
#include "items/model/RItemManager.h"
#include "screens/bag/UIBagPop.h"
#include "tests/hero/support/HeroFixture.h"

namespace {

using namespace hero_test;

class HeroModesTest : public HeroFixture {
  protected:
    // The battle loop's frame of a dead hero.
    void DeadFrames(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
            Runtime().Step(kFrame);
            hero_->RDeadUnitUpdate();
        }
    }
};

// Modes run on the game clock: paused time holds them, and setting one again replaces its time
// left and keeps its one effect.
TEST_F(HeroModesTest, ModesRunOnTheGameClock) {
    hero_->SetSuperMode(1.0f);
    engine::ParticleSystem* effect = hero_->_devilsBloodEffect.Get();
    ASSERT_NE(effect, nullptr);
    Frames(0.5f);
    EXPECT_TRUE(hero_->IsSuper());
    RUnitManager::PauseTime();
    Frames(2.0f);
    EXPECT_TRUE(hero_->IsSuper()) << "frozen while time is paused";
    RUnitManager::ResumeTime();
    hero_->SetSuperMode(1.0f);
    EXPECT_EQ(hero_->_devilsBloodEffect.Get(), effect);
    Frames(0.9f);
    EXPECT_TRUE(hero_->IsSuper());
    Frames(0.2f);
    EXPECT_FALSE(hero_->IsSuper());
    EXPECT_EQ(hero_->_devilsBloodEffect.Get(), nullptr);

    // The force field restarted keeps its object; on its end the collider and object go.
    hero_->EnableForceField(1.0f);
    const engine::SceneObject* field = hero_->_forceFieldObject.Get();
    ASSERT_NE(field, nullptr);
    Frames(0.6f);
    hero_->EnableForceField(1.0f);
    EXPECT_EQ(hero_->_forceFieldObject.Get(), field);
    Frames(0.8f);
    EXPECT_TRUE(hero_->IsForceFieldOn());
    Frames(0.4f);
    EXPECT_FALSE(hero_->IsForceFieldOn());
    EXPECT_EQ(hero_->_forceFieldObject.Get(), nullptr);

    // Ending a mode that is off only zeroes its timer.
    hero_->EndOmnidirectionMode();
    EXPECT_FALSE(hero_->IsOmnidirection());
}

// Invincibility clears the debuffs and keeps its tint; ClearAllBuffs ends every mode.
TEST_F(HeroModesTest, InvincibilityAndTheBuffsEnd) {
    RPlayer::isChaotic() = true;
    hero_->fireDebuff = 2.0f;
    hero_->SetInvincible(1.0f);
    EXPECT_TRUE(hero_->unitState.isInvincible);
    EXPECT_FALSE(hero_->HasDebuff());
    Frames(1.1f);
    EXPECT_FALSE(hero_->unitState.isInvincible);

    hero_->SetSuperMode(5.0f);
    hero_->SetOmnidirectionMode(5.0f);
    hero_->EnableForceField(5.0f);
    hero_->ClearAllBuffs();
    EXPECT_FALSE(hero_->IsSuper());
    EXPECT_FALSE(hero_->IsOmnidirection());
    EXPECT_FALSE(hero_->IsForceFieldOn());
    EXPECT_EQ(hero_->forwardPathCount, 1);
    EXPECT_EQ(hero_->angledPathCount, 0);
}

// Dying once: the weapons fall, the body drops, the modes end; a second lethal hit changes nothing.
TEST_F(HeroModesTest, TheHeroDiesOnce) {
    hero_->EquipRangeWeapon(Make(kMagicWand));
    hero_->EquipMeleeWeapon(Make(kShortSword));
    hero_->SetSuperMode(5.0f);
    hero_->SetHP(0.0f);
    EXPECT_TRUE(hero_->unitState.isDead);
    EXPECT_EQ(Ruvan::DropWeaponManager::GroundItems().size(), 2u);
    EXPECT_EQ(hero_->rangeWeapon, Ruvan::RItemManager::GetNoWeapon());
    EXPECT_FALSE(hero_->IsSuper());
    EXPECT_TRUE(hero_->GetRigidbody()->GetUseGravity());
    EXPECT_TRUE(hero_->GetAnimation()->Layer(0)->IsPlaying(hero_->_animFall));
    hero_->SetHP(-1.0f);
    hero_->Die();
    EXPECT_EQ(Ruvan::DropWeaponManager::GroundItems().size(), 2u);
}

// Two resurrection items: each death uses one, counting 1 then 2, with game time paused while the
// item rises; the hero comes back with 1 health, invincible for 5 s. The third death is final.
TEST_F(HeroModesTest, TwoResurrectionItemsThenTheEnd) {
    hero_->ObtainAnItem(RPlayer::kResurrectionItem, false, false);
    hero_->ObtainAnItem(RPlayer::kResurrectionItem, false, false);
    for (int death = 1; death <= 2; ++death) {
        SCOPED_TRACE(death);
        hero_->SetHP(0.0f);
        ASSERT_TRUE(hero_->unitState.isDead);
        ASSERT_TRUE(hero_->IsResurrectable());
        hero_->DoResurrectionAnimation();
        EXPECT_TRUE(RUnitManager::IsTimePaused());
        DeadFrames(0.5f);
        EXPECT_TRUE(hero_->unitState.isDead) << "still rising";
        DeadFrames(0.6f);
        EXPECT_FALSE(RUnitManager::IsTimePaused());
        EXPECT_FALSE(hero_->unitState.isDead);
        EXPECT_EQ(hero_->resurrection, death);
        EXPECT_FLOAT_EQ(hero_->GetHP(), 1.0f);
        EXPECT_TRUE(hero_->unitState.isInvincible);
        EXPECT_FALSE(hero_->GetRigidbody()->GetUseGravity());
        EXPECT_EQ(hero_->GetOwnedItemCount(RPlayer::kResurrectionItem), 2 - death);
        EXPECT_EQ(Ruvan::UIBagPop::StatusCardResets(), death);
        Frames(4.9f);
        EXPECT_TRUE(hero_->unitState.isInvincible);
        Frames(0.2f);
        EXPECT_FALSE(hero_->unitState.isInvincible);
    }
    hero_->SetHP(0.0f);
    EXPECT_FALSE(hero_->IsResurrectable());
}

// Entering a store: attacks unfrozen, the dizzy stars hidden while dizziness runs on.
TEST_F(HeroModesTest, ResetStatusOnEnteringAStore) {
    hero_->FreezeAttack(5.0f);
    RPlayer::isChaotic() = true;
    hero_->DizzyStars->GetObject().SetActive(true);
    hero_->ResetStatus();
    EXPECT_FALSE(hero_->IsAttackFreezed());
    EXPECT_FALSE(hero_->DizzyStars->GetObject().ActiveSelf());
    EXPECT_TRUE(RPlayer::isChaotic());
}

}  // namespace
