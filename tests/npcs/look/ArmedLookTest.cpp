#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/data/RDataSaver.h"
#include "items/model/RItem.h"
#include "npcs/armed/HeldItemModel.h"
#include "tests/framework/support/TopDownShotFixture.h"

namespace {

// The armed monsters drawn from above with what they hold in their hands: each weapon and shield
// shows as its own shape and colour at its mount.
class ArmedLookTest : public testing_support::TopDownShotFixture {
  protected:
    ArmedLookTest() : TopDownShotFixture(8.0f) {}

    void SetUp() override {
        TopDownShotFixture::SetUp();
        Ruvan::RDataSaver::FillTables();
    }
    // The unit's template at `at` with each item's model under its mount.
    engine::SceneObject* Armed(const char* unit, engine::Vector3 at,
                               std::vector<std::pair<int, std::string>> held) {
        engine::SceneObject* object = Place(unit, at);
        if (object == nullptr) return nullptr;
        for (const auto& [item, mount] : held) {
            Ruvan::RItem model;
            if (!model.Init(item)) return nullptr;
            if (Ruvan::HeldItemModel::Mount(model, object->GetTransform().Find(mount), 1.0f) == nullptr)
                return nullptr;
        }
        return object;
    }
};

TEST_F(ArmedLookTest, AShieldKuchiShowsItsSteelShieldAndASwordKuchiItsBlade) {
    ASSERT_NE(Armed("ShieldKuchi", {-2.5f, 0, 10},
                    {{25200, "ShieldKuchi/weapon.r"}, {25004, "ShieldKuchi/weapon.l"}}),
              nullptr);
    ASSERT_NE(Armed("Kuchi", {0, 0, 10}, {{25200, "Kuchi/weapon.r"}}), nullptr);
    ASSERT_NE(Armed("RedSwordKuchi", {2.5f, 0, 10}, {{20202, "RedSwordKuchi/weapon.r"}}), nullptr);
    Draw();
    // The shield stands before the left hand (the templates face +z): steel grey, lighter than the
    // brown body.
    const SDL_Color shield = At({-2.5f - 0.45f - 0.25f, 0, 10.55f});
    EXPECT_GT(shield.b, 130);
    EXPECT_LT(std::abs(shield.r - shield.b), 60);
    // The Kuchi's blade reaches ahead of its right hand, pale against the dark ground.
    const SDL_Color blade = At({0.5f, 0, 10.9f});
    EXPECT_GT(blade.r + blade.g + blade.b, 400);
    // The red sword Kuchi's fire blade glows orange.
    const SDL_Color fire = At({2.5f + 0.5f, 0, 11.0f});
    EXPECT_GT(fire.r, 180);
    EXPECT_GT(fire.r, fire.b + 80);
}

TEST_F(ArmedLookTest, ADarkGuardHoldsItsBladeAndShieldAndAWarMushroomItsBow) {
    ASSERT_NE(Armed("DarkShieldGuard", {-2.5f, 0, 10},
                    {{25200, "dark_guard/weapon.r"}, {20401, "dark_guard/weapon.l"}}),
              nullptr);
    ASSERT_NE(Armed("Warshroom", {0, 0, 10},
                    {{25200, "warshroom/warshroom/hip/spine/chest/upper_arm.r/lower_arm.r/hand.r/weapon.r"}}),
              nullptr);
    ASSERT_NE(Armed("SporeWarshroom", {2.5f, 0, 10},
                    {{25201, "warshroom/warshroom/hip/spine/chest/upper_arm.l/lower_arm.l/hand.l/weapon.l"}}),
              nullptr);
    Draw();
    // The guard's round shield at its left hand: brown wood beside the dark blue armour.
    const SDL_Color shield = At({-2.5f - 0.6f - 0.25f, 0, 10.5f});
    EXPECT_GT(shield.r, 100);
    EXPECT_GT(shield.r, shield.b + 60);
    // The war mushroom's blade reaches out from under its cap.
    const SDL_Color blade = At({0.72f, 0, 11.1f});
    EXPECT_GT(blade.r + blade.g + blade.b, 400);
}

}  // namespace
