#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "backends/sdl/SdlBackend.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "framework/assets/RAssetManager.h"
#include "hero/player/RPlayer.h"
#include "tests/framework/support/ContentManifest.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "units/unit/RUnit.h"

namespace {

// The game's unit templates drawn by the desktop back-end under a camera looking straight down:
// each unit shows as its own colour where it stands.
class UnitLookTest : public testing_support::FrameworkFixture {
  protected:
    void SetUp() override {
        backends::SdlOptions options;
        options.screenshot = Folder().Path() / "units.png";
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
        SDL_Surface* loaded = IMG_Load((Folder().Path() / "units.png").c_str());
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

}  // namespace
