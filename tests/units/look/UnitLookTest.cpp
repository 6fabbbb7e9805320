/*
 * Places unit prefabs in a scene seen from straight above, draws one picture and reads single
 * pixels to check that each unit is visible and has its expected colour or size. The order is
 * fixed: place the units, change their state if needed, call Draw, then sample with At at world
 * positions. Colour checks mostly compare channels with each other, so modest shifts in brightness
 * don't fail them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // A second Kuchi in the same picture as the plain one, so the flash is measured against an
    // unflashed twin under the same light.
    engine::SceneObject* struck = Place("Kuchi", {2.5f, 0, 10});
    ASSERT_NE(struck, nullptr);
    auto* unit = struck->GetComponent<Ruvan::RUnit>();
    ASSERT_NE(unit, nullptr);
    unit->Initialize();
    // Has to come before Draw, as the picture is taken only once and must catch the flash.
    unit->MeshFlash();
    Draw();
    const SDL_Color blue = At({-2.5f, 0, 9.8f});
    EXPECT_GT(blue.b, 150);
    // A high blue value alone would also fit white or pale grey. Requiring blue to lead red by
    // more than 80 rules those out.
    EXPECT_GT(blue.b, blue.r + 80);
    const SDL_Color rust = At({0, 0, 9.8f});
    EXPECT_GT(rust.r, 120);
    EXPECT_GT(rust.r, rust.b + 60);
    const SDL_Color flashed = At({2.5f, 0, 9.8f});
    // Green is compared because rust red is strong in red already, while a white flash lifts green
    // as well. With a rust green of 50, for example, the flashed one must exceed 110.
    EXPECT_GT(flashed.g, rust.g + 60);  // the white flash lightens it
}

// The monsters of the waves, seen from far enough above for all of them at once.
class WaveMonsterLookTest : public testing_support::TopDownShotFixture {
  protected:
    WaveMonsterLookTest() : TopDownShotFixture(14.0f) {}
};

TEST_F(WaveMonsterLookTest, EveryMonsterOfTheWavesIsDrawnAndBossesStandOutBySize) {
    const std::vector<std::string> monsters = {"Kuchi",
                                               "BowKuchi",
                                               "ShieldKuchi",
                                               "RedKuchi",
                                               "RedShieldKuchi",
                                               "RedBowKuchi",
                                               "RedSwordKuchi",
                                               "Burbird",
                                               "Octobit",
                                               "FireOctobit",
                                               "FrostOctobit",
                                               "ThunderOctobit",
                                               "OctobitTriple",
                                               "FireOctobitTriple",
                                               "FrostOctobitTriple",
                                               "ThunderOctobitTriple",
                                               "Flowie",
                                               "Mushling",
                                               "Warshroom",
                                               "SporeWarshroom",
                                               "Sporeling",
                                               "BigSporeling",
                                               "FireCyclops",
                                               "IceCyclops",
                                               "ThunderCyclops",
                                               "DarkGuard",
                                               "DarkShieldGuard",
                                               "ImpLord",
                                               "OctobitMother",
                                               "DarkMage",
                                               "FireImp",
                                               "FrostImp",
                                               "ThunderImp",
                                               "FlameAxomage",
                                               "FrostAxomage",
                                               "ThunderAxomage"};
    const std::vector<std::string> bosses = {"Balrog",          "Snowman",          "BallLightning",
                                             "ForestKing",      "HugeBurbird",      "DarkLord",
                                             "BalrogElite",     "SnowmanElite",     "BallLightningElite",
                                             "ForestKingElite", "HugeBurbirdElite", "DarkLordElite"};
    // Holds the monsters' places first and the bosses' after them. The checks below rely on that
    // order to get from an index back to a name.
    std::vector<engine::Vector3> places;
    // Lays the monsters out six to a row, 2.5 apart in x and 2.4 in z. The integer division picks
    // the row before the cast: index 7, Burbird, lands at x -6.25 + 2.5 = -3.75 and z 23 - 2.4 =
    // 20.6.
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        places.push_back(
            {-6.25f + 2.5f * static_cast<float>(i % 6), 0, 23.0f - 2.4f * static_cast<float>(i / 6)});
        ASSERT_NE(Place(monsters[i].c_str(), places.back()), nullptr) << monsters[i];
    }
    // Bosses get wider spacing, four to a row, starting at z 7, below the last monster row at z
    // 11. Index 5, DarkLord, stands at x -5.4 + 3.6 = -1.8 and z 7 - 4.5 = 2.5.
    for (std::size_t i = 0; i < bosses.size(); ++i) {
        places.push_back(
            {-5.4f + 3.6f * static_cast<float>(i % 4), 0, 7.0f - 4.5f * static_cast<float>(i / 4)});
        ASSERT_NE(Place(bosses[i].c_str(), places.back()), nullptr) << bosses[i];
    }
    Draw();
    // The channels are bytes that promote to int, so the sum can't wrap. Anything at or below 60
    // in total counts as bare background.
    const auto drawn = [](SDL_Color c) { return c.r + c.g + c.b > 60; };
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Indexes past the monsters are shifted down by their count to find the boss's name.
        const std::string& name = i < monsters.size() ? monsters[i] : bosses[i - monsters.size()];
        EXPECT_TRUE(drawn(At(places[i]))) << name << " is not drawn where it stands";
    }
    // A Kuchi ends within a metre of its middle; a boss is wider than that.
    const engine::Vector3 kuchi = places[0];
    // The sample lies 0.9 to the side, still 1.6 from the middle of the next monster in the row,
    // so a neighbour of similar size doesn't reach it.
    EXPECT_FALSE(drawn(At({kuchi.x + 0.9f, 0, kuchi.z})));
    // The first place after the monsters belongs to the first boss, Balrog. The same 0.9 offset
    // that misses a Kuchi must hit it.
    const engine::Vector3 balrog = places[monsters.size()];
    EXPECT_TRUE(drawn(At({balrog.x + 0.9f, 0, balrog.z})));
}

// The thief reads apart from the tribes: a purple body with a gold sack on its back.
TEST_F(UnitLookTest, TheThiefIsPurpleWithAGoldSack) {
    ASSERT_NE(Place("Kubi", {0, 0, 10}), nullptr);
    Draw();
    // Body and sack are sampled at different depths, 0.15 above the middle in z and 0.6 below it,
    // so each reading falls on its own part.
    const SDL_Color body = At({0, 0, 10.15f});
    // Purple means both blue and red stand clear of green. A pixel of (100, 60, 120) passes, as
    // 120 > 100 and 100 > 80; a grey one fails both.
    EXPECT_GT(body.b, body.g + 40);
    EXPECT_GT(body.r, body.g + 20);
    const SDL_Color sack = At({0, 0, 9.4f});
    EXPECT_GT(sack.r, 180);
    EXPECT_GT(sack.g, 140);
    // Bright red and green alone would also fit white, so the low blue is what makes the sack
    // gold.
    EXPECT_LT(sack.b, 100);
}

}  // namespace
