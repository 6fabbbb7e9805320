#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/framework/support/TopDownShotFixture.h"

namespace {

// The player-side units and the pickups drawn by the desktop back-end under a camera looking
// straight down: each shows as its own colour where it stands.
class LootLookTest : public testing_support::TopDownShotFixture {
  protected:
    LootLookTest() : TopDownShotFixture(8.0f) {}  // 9 units across
};

struct Look {
    const char* name;
    engine::Vector3 at;
    // The colour channel that must lead and by how much over the weakest one; "grey" for none.
    const char* colour;
};

TEST_F(LootLookTest, TotemsTheStatueAndThePickupsShowTheirColours) {
    const Look looks[] = {
        {"LightTotem", {-3, 0, 12}, "yellow"}, {"MagmaTotem", {0, 0, 12}, "orange"},
        {"GuardianTotem", {3, 0, 12}, "cyan"}, {"MoaiStatue", {-3, 0, 8}, "grey"},
        {"Gold", {0, 0.2f, 8}, "yellow"},      {"Heart", {1.5f, 0.2f, 8}, "red"},
        {"Crystal", {3, 0.2f, 8}, "blue"},
    };
    for (const Look& look : looks)
        ASSERT_NE(Place(look.name, look.at), nullptr) << look.name;
    Draw();
    for (const Look& look : looks) {
        const SDL_Color c = At(look.at);
        const std::string colour = look.colour;
        if (colour == "yellow") {
            EXPECT_GT(c.r, 150) << look.name;
            EXPECT_GT(c.g, 120) << look.name;
            EXPECT_GT(c.g, c.b + 60) << look.name;
        } else if (colour == "orange" || colour == "red") {
            EXPECT_GT(c.r, 150) << look.name;
            EXPECT_GT(c.r, c.b + 80) << look.name;
        } else if (colour == "cyan" || colour == "blue") {
            EXPECT_GT(c.b, 150) << look.name;
            EXPECT_GT(c.b, c.r + 60) << look.name;
        } else {
            EXPECT_GT(c.r, 60) << look.name;
            EXPECT_LT(std::abs(c.r - c.b), 40) << look.name;
        }
    }
}

}  // namespace
