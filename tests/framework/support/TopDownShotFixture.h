#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "backends/sdl/SdlBackend.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "framework/assets/RAssetManager.h"
#include "tests/framework/support/ContentManifest.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace testing_support {

// The game's content drawn by the desktop back-end under an orthographic camera looking straight
// down on the arena, so a test can read the colour drawn at a world point.
class TopDownShotFixture : public FrameworkFixture {
  protected:
    explicit TopDownShotFixture(float orthographicSize) : orthographicSize_(orthographicSize) {}

    void SetUp() override {
        backends::SdlOptions options;
        options.screenshot = ShotPath();
        options.screenshotFrame = 3;
        backend_ = std::make_unique<backends::SdlBackend>(options);
        ASSERT_TRUE(backend_->Open()) << "no display: run under xvfb-run";
        Runtime().SetBackend(backend_.get());
        ASSERT_TRUE(engine::ContentFolder::LoadLayerNames());
        ASSERT_TRUE(UseContentManifest());
        engine::SceneObject* cam = World().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 20, 10});
        cam->GetTransform().SetEulerAngles({90, 0, 0});
        camera_ = cam->AddComponent<engine::Camera>();
        camera_->orthographic = true;
        camera_->orthographicSize = orthographicSize_;
        camera_->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        // The runtime draws through the back-end, so it goes first.
        runtime_.reset();
        backend_.reset();
        FrameworkFixture::TearDown();
    }

    // An instance of the game's template of that name, standing at `at`; null without one.
    engine::SceneObject* Place(const char* name, engine::Vector3 at) {
        const auto prototype = Ruvan::RAssetManager::LoadPrefab(name);
        if (prototype == nullptr) return nullptr;
        engine::SceneObject* object = engine::Instantiate(*prototype);
        object->GetTransform().SetPosition(at);
        return object;
    }
    // Draws three frames and keeps the third's screenshot; for a person to look at,
    // STONETOWER_LOOK_OUT names where to copy the picture.
    void Draw() {
        for (int i = 0; i < 3; ++i)
            Runtime().Step(0.02f);
        if (const char* out = std::getenv("STONETOWER_LOOK_OUT"); out != nullptr)
            std::filesystem::copy_file(ShotPath(), out, std::filesystem::copy_options::overwrite_existing);
        SDL_Surface* loaded = IMG_Load(ShotPath().c_str());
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

  private:
    std::filesystem::path ShotPath() { return Folder().Path() / "shot.png"; }

    float orthographicSize_;
};

}  // namespace testing_support
