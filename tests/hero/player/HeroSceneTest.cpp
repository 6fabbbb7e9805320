#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimationPlayer.h"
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

}  // namespace
