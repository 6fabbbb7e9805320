#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimationPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "npcs/base/RNPC.h"
#include "tests/hero/support/HeroFixture.h"
#include "tests/support/VectorAsserts.h"

namespace {

using namespace hero_test;
using testing_support::ExpectNear;

class HeroSceneTest : public HeroFixture {};

// The game's hero and a Kuchi of the content in a battle: with no finger on the screen the hero
// stands where it was made, turns to the Kuchi and fires its empty hand's shots at it, which fly
// toward it.
TEST_F(HeroSceneTest, AHeroWithNoInputStandsAndFiresAtAnEnemyInRange) {
    const Vector3 kuchiAt{4, 0, 14};
    ASSERT_NE(RUnitManager::CreateNPC(weapon_test::Clan::Enemy, 200, kuchiAt), nullptr);
    const Vector3 toward = glm::normalize(kuchiAt - Vector3(0, 0, 8));
    Frames(1.5f);
    ExpectNear(hero_->GetTransform().GetPosition(), {0, 0, 8});
    ExpectNear(hero_->GetVelocity(), {0, 0, 0});
    ExpectNear(Facing(*hero_), toward, 1e-3f);
    EXPECT_TRUE(hero_->GetAnimation()->Layer(0)->IsPlaying(hero_->_animStand));

    const auto shots = Live(20100);
    // Shots that reached the Kuchi have hit it and ended; the others are on their way.
    EXPECT_GE(Played("shoot_magicball"), 2);
    EXPECT_LE(static_cast<int>(shots.size()), Played("shoot_magicball"));
    for (const RHitObject* shot : shots) {
        ExpectNear(shot->dir, toward, 0.02f);
        const Vector3 from = shot->firePos;
        EXPECT_LT(glm::distance(shot->GetPosition(), kuchiAt), glm::distance(from, kuchiAt))
            << "flying toward it";
    }
}

// A Kuchi's shot flying at the hero's front meets the raised shield, which blocks it; with the
// shield lowered the next one hurts the body.
TEST_F(HeroSceneTest, AnEnemyShotMeetsTheRaisedShieldThenTheBody) {
    engine::SceneObject* kuchi = RUnitManager::CreateNPC(weapon_test::Clan::Enemy, 200, {0, 0, 14});
    ASSERT_NE(kuchi, nullptr);
    Ruvan::RNPC* npc = kuchi->GetComponent<Ruvan::RNPC>();
    const auto shoot = [npc] {
        RHitObject* shot = RHitObjectManager::CreateHitObject(npc, weapon_test::kShotType);
        EXPECT_NE(shot, nullptr);
        shot->SetPosition({0, RHitObjectManager::STANDARD_HEIGHT, 10.5f});
        shot->dir = -engine::kForward;
        shot->SetForward(shot->dir);
        shot->attackDamage = 2.0f;
        shot->knockback = 0.0f;
        return shot;
    };
    hero_->EquipMeleeWeapon(Make(kRoundShield));
    const std::shared_ptr<RWeapon> shield = hero_->meleeWeapon;
    const float durability = shield->durability;
    hero_->RaiseShield();
    hero_->_shieldTimer = weapon_test::WeaponFixture::Now() - 1.0f;
    shoot();
    Frames(0.5f);
    EXPECT_FLOAT_EQ(shield->durability, durability - 2.0f);
    EXPECT_FLOAT_EQ(hero_->GetExHP(), durability - 2.0f);
    EXPECT_FLOAT_EQ(hero_->GetHP(), 10.0f);

    hero_->LowerShield(true);
    shoot();
    Frames(0.5f);
    EXPECT_FLOAT_EQ(hero_->GetHP(), 8.0f);
    EXPECT_FLOAT_EQ(RUnitManager::NumHPHurtInWave(), 2.0f);
}

}  // namespace
