#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/support/TopDownShotFixture.h"

namespace {

// The first level's new monsters drawn from straight above: each reads by its own colour.
class MonsterLookTest : public testing_support::TopDownShotFixture {
  protected:
    MonsterLookTest() : TopDownShotFixture(8.0f) {}
};

TEST_F(MonsterLookTest, EachNewMonsterShowsItsOwnColour) {
    struct Look {
        const char* name;
        engine::Vector3 at;
        // Which channel leads where it stands: 0 red, 1 green, 2 blue; -1 for white.
        int lead;
    };
    const std::vector<Look> looks = {
        {"Jumper", {-3, 0, 15}, 1},     {"JewelScarab", {0, 0, 15}, 1},  {"FungiTower", {3, 0, 15}, 2},
        {"Illushroom", {-3, 0, 11}, 0}, {"BurbirdBomb", {0, 0, 11}, -1}, {"FireSpirit", {3, 0, 11}, 0},
        {"FrostSpirit", {-3, 0, 7}, 2}, {"ThunderSpirit", {0, 0, 7}, 0},
    };
    for (const Look& look : looks)
        ASSERT_NE(Place(look.name, look.at), nullptr) << look.name;
    Draw();
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        // Beside the middle, clear of a marking there (the scarab's shell line, the egg's tip).
        const SDL_Color c = At(look.at + engine::Vector3(0.15f, 0, -0.2f));
        const int channel[3] = {c.r, c.g, c.b};
        if (look.lead < 0) {
            EXPECT_GT(c.r + c.g + c.b, 3 * 180) << "white";
            continue;
        }
        for (int k = 0; k < 3; ++k)
            if (k != look.lead) {
                EXPECT_GE(channel[look.lead], channel[k]) << "channel " << k;
            }
        EXPECT_GT(channel[look.lead], 100);
    }
    // The jewel scarab's gold jewel sits on its teal shell.
    const SDL_Color jewel = At({0.1f, 0, 14.95f});
    EXPECT_GT(jewel.r, 180);
    EXPECT_LT(jewel.b, 120);
}

}  // namespace
