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

namespace {

using engine::Vector3;

// The hero's template drawn by the desktop back-end under a camera looking straight down, with a
// weapon model in a hand and the target marker on the ground.
class HeroLookTest : public testing_support::FrameworkFixture {
  protected:
    void SetUp() override {
        backends::SdlOptions options;
        options.screenshot = Folder().Path() / "hero.png";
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
        camera_->orthographicSize = 3.0f;
        camera_->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        runtime_.reset();
        backend_.reset();
    }

    Ruvan::RPlayer* PlaceHero(Vector3 at) {
        const auto prototype = Ruvan::RAssetManager::LoadPrefab(Ruvan::RPlayer::kTemplateName);
        if (prototype == nullptr) return nullptr;
        engine::SceneObject* hero = engine::Instantiate(*prototype);
        hero->GetTransform().SetPosition(at);
        return hero->GetComponent<Ruvan::RPlayer>();
    }
    void Draw() {
        for (int i = 0; i < 3; ++i)
            Runtime().Step(0.02f);
        SDL_Surface* loaded = IMG_Load((Folder().Path() / "hero.png").c_str());
        ASSERT_NE(loaded, nullptr);
        shot_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0));
        SDL_FreeSurface(loaded);
    }
    SDL_Color At(Vector3 world) {
        const Vector3 p = camera_->WorldToScreenPoint(world);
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

// A blue hero holding the titan wand in its right hand (the violet tip ahead of it), a second one
// with the round shield on its left arm, and the marker where the finger steers: a pale ring with
// a blue dot.
TEST_F(HeroLookTest, TheHeroItsWeaponAndItsMarkerShow) {
    Ruvan::RPlayer* wandBearer = PlaceHero({-1.2f, 0, 10});
    Ruvan::RPlayer* shieldBearer = PlaceHero({1.2f, 0, 10});
    ASSERT_NE(wandBearer, nullptr);
    ASSERT_NE(shieldBearer, nullptr);
    wandBearer->UpdateCurrentWeapon("TitanWand", true);
    shieldBearer->UpdateCurrentWeapon("RoundShield", false);
    ASSERT_NE(wandBearer->GetCurrentWeapon(), nullptr);
    engine::Transform* marker = wandBearer->TargetPoint.Get();
    ASSERT_NE(marker, nullptr);
    marker->SetParent(nullptr, true);
    marker->GetObject().SetActive(true);
    marker->SetPosition({-1.2f, 0.1f, 8.2f});
    Draw();

    const SDL_Color body = At({-1.2f, 0, 9.9f});
    EXPECT_GT(body.b, 150);
    EXPECT_GT(body.b, body.r + 80);
    const SDL_Color shaft = At({-1.2f + 0.45f, 0, 10.6f});
    EXPECT_GT(shaft.r, shaft.b + 40) << "wooden";
    const SDL_Color tip = At({-1.2f + 0.45f, 0, 11.08f});
    EXPECT_GT(tip.b, 150);
    EXPECT_GT(tip.r, tip.g + 40) << "violet";
    const SDL_Color shield = At({1.2f - 0.45f - 0.25f, 0, 10.35f});
    EXPECT_GT(shield.r, shield.b + 40) << "brown";
    const SDL_Color ring = At({-1.2f + 0.3f, 0, 8.2f});
    EXPECT_GT(ring.r, 80);
    EXPECT_NEAR(ring.r, ring.b, 30) << "pale";
    const SDL_Color dot = At({-1.2f, 0, 8.2f});
    EXPECT_GT(dot.b, dot.r + 60);
}

}  // namespace
