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
#include "tests/framework/support/ContentManifest.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace {

// The player-side units and the pickups drawn by the desktop back-end under a camera looking
// straight down: each shows as its own colour where it stands.
class LootLookTest : public testing_support::FrameworkFixture {
  protected:
    void SetUp() override {
        backends::SdlOptions options;
        options.screenshot = Folder().Path() / "loot.png";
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
        SDL_Surface* loaded = IMG_Load((Folder().Path() / "loot.png").c_str());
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
    // For a person to look at: STONETOWER_LOOK_OUT names where to keep the picture.
    if (const char* out = std::getenv("STONETOWER_LOOK_OUT"); out != nullptr)
        std::filesystem::copy_file(Folder().Path() / "loot.png", out,
                                   std::filesystem::copy_options::overwrite_existing);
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
