#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/SceneObject.h"
#include "hero/player/RPlayer.h"
#include "tests/framework/support/TopDownShotFixture.h"

namespace {

using engine::Vector3;

// The hero's template drawn under a camera looking straight down, with a weapon model in a hand
// and the target marker on the ground.
class HeroLookTest : public testing_support::TopDownShotFixture {
  protected:
    HeroLookTest() : TopDownShotFixture(3.0f) {}

    Ruvan::RPlayer* PlaceHero(Vector3 at) {
        engine::SceneObject* hero = Place(Ruvan::RPlayer::kTemplateName, at);
        return hero != nullptr ? hero->GetComponent<Ruvan::RPlayer>() : nullptr;
    }
};

// A blue hero holding the titan wand in its right hand (the violet tip ahead of it), a second one
// with the round shield on its left arm, and the marker where the finger steers: a pale ring with
// a blue dot.
TEST_F(HeroLookTest, TheHeroItsWeaponAndItsMarkerShow) {
    Ruvan::RPlayer* wandBearer = PlaceHero({-1.2f, 0, 10});
    Ruvan::RPlayer* shieldBearer = PlaceHero({1.2f, 0, 10});
    ASSERT_NE(wandBearer, nullptr);
    ASSERT_NE(shieldBearer, nullptr);
    wandBearer->UpdateCurrentWeapon("TitanWand", true);
    shieldBearer->UpdateCurrentWeapon("RoundShield", false);
    ASSERT_NE(wandBearer->GetCurrentWeapon(), nullptr);
    engine::Transform* marker = wandBearer->TargetPoint.Get();
    ASSERT_NE(marker, nullptr);
    marker->SetParent(nullptr, true);
    marker->GetObject().SetActive(true);
    marker->SetPosition({-1.2f, 0.1f, 8.2f});
    Draw();

    const SDL_Color body = At({-1.2f, 0, 9.9f});
    EXPECT_GT(body.b, 150);
    EXPECT_GT(body.b, body.r + 80);
    const SDL_Color shaft = At({-1.2f + 0.45f, 0, 10.6f});
    EXPECT_GT(shaft.r, shaft.b + 40) << "wooden";
    const SDL_Color tip = At({-1.2f + 0.45f, 0, 11.08f});
    EXPECT_GT(tip.b, 150);
    EXPECT_GT(tip.r, tip.g + 40) << "violet";
    const SDL_Color shield = At({1.2f - 0.45f - 0.25f, 0, 10.35f});
    EXPECT_GT(shield.r, shield.b + 40) << "brown";
    const SDL_Color ring = At({-1.2f + 0.3f, 0, 8.2f});
    EXPECT_GT(ring.r, 80);
    EXPECT_NEAR(ring.r, ring.b, 30) << "pale";
    const SDL_Color dot = At({-1.2f, 0, 8.2f});
    EXPECT_GT(dot.b, dot.r + 60);
}

}  // namespace
