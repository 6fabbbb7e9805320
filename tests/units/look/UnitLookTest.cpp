#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "hero/player/RPlayer.h"
#include "tests/framework/support/TopDownShotFixture.h"
#include "units/unit/RUnit.h"

namespace {

// The game's unit templates drawn under a camera looking straight down: each unit shows as its own
// colour where it stands.
class UnitLookTest : public testing_support::TopDownShotFixture {
  protected:
    UnitLookTest() : TopDownShotFixture(8.0f) {}  // 9 units across
};

TEST_F(UnitLookTest, TheHeroIsBlueAKuchiRustRedAndAHitFlashShows) {
    ASSERT_NE(Place(Ruvan::RPlayer::kTemplateName, {-2.5f, 0, 10}), nullptr);
    ASSERT_NE(Place("Kuchi", {0, 0, 10}), nullptr);
    engine::SceneObject* struck = Place("Kuchi", {2.5f, 0, 10});
    ASSERT_NE(struck, nullptr);
    auto* unit = struck->GetComponent<Ruvan::RUnit>();
    ASSERT_NE(unit, nullptr);
    unit->Initialize();
    unit->MeshFlash();
    Draw();
    const SDL_Color blue = At({-2.5f, 0, 9.8f});
    EXPECT_GT(blue.b, 150);
    EXPECT_GT(blue.b, blue.r + 80);
    const SDL_Color rust = At({0, 0, 9.8f});
    EXPECT_GT(rust.r, 120);
    EXPECT_GT(rust.r, rust.b + 60);
    const SDL_Color flashed = At({2.5f, 0, 9.8f});
    EXPECT_GT(flashed.g, rust.g + 60);  // the white flash lightens it
}

// The thief reads apart from the tribes: a purple body with a gold sack on its back.
TEST_F(UnitLookTest, TheThiefIsPurpleWithAGoldSack) {
    ASSERT_NE(Place("Kubi", {0, 0, 10}), nullptr);
    Draw();
    const SDL_Color body = At({0, 0, 10.15f});
    EXPECT_GT(body.b, body.g + 40);
    EXPECT_GT(body.r, body.g + 20);
    const SDL_Color sack = At({0, 0, 9.4f});
    EXPECT_GT(sack.r, 180);
    EXPECT_GT(sack.g, 140);
    EXPECT_LT(sack.b, 100);
}

}  // namespace
