#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "backends/sdl/SdlBackend.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "framework/assets/RAssetManager.h"
#include "npcs/tower/StoneTower.h"
#include "tests/framework/support/ContentManifest.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace {

// The stone tower with its rune signs, a drone, a guard and the fallen stone, drawn by the desktop
// back-end under a camera looking straight down.
class TowerLookTest : public testing_support::FrameworkFixture {
  protected:
    void SetUp() override {
        backends::SdlOptions options;
        options.screenshot = Folder().Path() / "tower.png";
        options.screenshotFrame = 3;
        backend_ = std::make_unique<backends::SdlBackend>(options);
        ASSERT_TRUE(backend_->Open()) << "no display: run under xvfb-run";
        Runtime().SetBackend(backend_.get());
        ASSERT_TRUE(engine::ContentFolder::LoadLayerNames());
        ASSERT_TRUE(testing_support::UseContentManifest());
        engine::SceneObject* cam = World().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 20, 10});
        cam->GetTransform().SetEulerAngles({90, 0, 0});
        camera_ = cam->AddComponent<engine::Camera>();
        camera_->orthographic = true;
        camera_->orthographicSize = 8.0f;  // 9 units across
        camera_->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        runtime_.reset();
        backend_.reset();
    }

    engine::SceneObject* Place(const char* name, engine::Vector3 at) {
        const auto prototype = Ruvan::RAssetManager::LoadPrefab(name);
        if (prototype == nullptr) return nullptr;
        engine::SceneObject* unit = engine::Instantiate(*prototype);
        unit->GetTransform().SetPosition(at);
        return unit;
    }

    // Draws three frames and keeps the third's screenshot.
    void Draw() {
        for (int i = 0; i < 3; ++i)
            Runtime().Step(0.02f);
        SDL_Surface* loaded = IMG_Load((Folder().Path() / "tower.png").c_str());
        ASSERT_NE(loaded, nullptr);
        shot_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0));
        SDL_FreeSurface(loaded);
    }
    // The colour drawn at the world point.
    SDL_Color At(engine::Vector3 world) {
        const engine::Vector3 p = camera_->WorldToScreenPoint(world);
        const auto* row =
            static_cast<const Uint8*>(shot_->pixels) + (shot_->h - static_cast<int>(p.y)) * shot_->pitch;
        SDL_Color c;
        SDL_GetRGBA(*reinterpret_cast<const Uint32*>(row + static_cast<int>(p.x) * 4), shot_->format, &c.r,
                    &c.g, &c.b, &c.a);
        return c;
    }

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot_{nullptr, SDL_FreeSurface};
    std::unique_ptr<backends::SdlBackend> backend_;
    engine::Camera* camera_ = nullptr;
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
    if (const char* out = std::getenv("STONETOWER_LOOK_OUT"); out != nullptr)
        std::filesystem::copy_file(Folder().Path() / "tower.png", out,
                                   std::filesystem::copy_options::overwrite_existing);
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
