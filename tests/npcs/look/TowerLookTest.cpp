#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "npcs/tower/StoneTower.h"
#include "tests/framework/support/TopDownShotFixture.h"

namespace {

// The stone tower with its rune signs, a drone, a guard and the fallen stone, drawn by the desktop
// back-end under a camera looking straight down.
class TowerLookTest : public testing_support::TopDownShotFixture {
  protected:
    TowerLookTest() : TopDownShotFixture(8.0f) {}  // 9 units across
};

// Each rune's sign lies in the arc in its own colour; the drone is cyan, the guard blue.
TEST_F(TowerLookTest, SignsDroneAndGuardShowTheirColours) {
    engine::SceneObject* tower = Place("StoneTower", {0, 0, 9});
    ASSERT_NE(tower, nullptr);
    auto* stone = tower->GetComponent<Ruvan::StoneTower>();
    for (const Ruvan::StoneTower::RuneSign& rune : Ruvan::StoneTower::RuneSigns())
        stone->*rune.level = 1;
    stone->ResetRuneSigns();
    ASSERT_EQ(stone->Runes().size(), 9u);
    ASSERT_NE(Place("GuardianDrone", {-3, 2, 14}), nullptr);
    ASSERT_NE(Place("TowerGuard", {3, 0, 14}), nullptr);
    ASSERT_NE(Place("TheStone", {0, 0.5f, 16}), nullptr);
    Draw();
    // Overload first (red), Reset third (green), Extend fifth (blue).
    const SDL_Color overload = At(stone->Runes()[0]->GetTransform().GetPosition());
    EXPECT_GT(overload.r, 150);
    EXPECT_GT(overload.r, overload.g + 80);
    const SDL_Color reset = At(stone->Runes()[2]->GetTransform().GetPosition());
    EXPECT_GT(reset.g, 150);
    EXPECT_GT(reset.g, reset.b + 60);
    const SDL_Color extend = At(stone->Runes()[4]->GetTransform().GetPosition());
    EXPECT_GT(extend.b, 150);
    EXPECT_GT(extend.b, extend.r + 60);
    const SDL_Color drone = At({-3, 2, 14});
    EXPECT_GT(drone.g, 150);
    EXPECT_GT(drone.b, 150);
    EXPECT_LT(drone.r, 120);
    const SDL_Color guard = At({3.3f, 0.75f, 14});
    EXPECT_GT(guard.b, guard.r + 60);
}

}  // namespace
