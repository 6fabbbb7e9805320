#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <memory>

#include "backends/sdl/SdlBackend.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "framework/assets/RAssetManager.h"
#include "framework/pool/RSpawnPool.h"
#include "hero/hitobjects/RHitObject.h"
#include "screens/effects/KnifeLight.h"
#include "tests/framework/support/ContentManifest.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace {

using engine::Vector3;

// The game's hit-object templates drawn by the desktop back-end under a camera looking straight
// down: each shot shows as its own colour, and the swing arc and the beam as lines.
class HitObjectLookTest : public testing_support::FrameworkFixture {
  protected:
    void SetUp() override {
        backends::SdlOptions options;
        options.screenshot = Folder().Path() / "shots.png";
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
        camera_->orthographicSize = 4.0f;
        camera_->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        runtime_.reset();
        backend_.reset();
    }

    engine::SceneObject* Place(const char* name, Vector3 at) {
        const auto prototype = Ruvan::RAssetManager::LoadPrefab(name);
        if (prototype == nullptr) return nullptr;
        engine::SceneObject* object = engine::Instantiate(*prototype);
        object->GetTransform().SetPosition(at);
        return object;
    }
    void Draw() {
        for (int i = 0; i < 3; ++i)
            Runtime().Step(0.02f);
        SDL_Surface* loaded = IMG_Load((Folder().Path() / "shots.png").c_str());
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

TEST_F(HitObjectLookTest, ShotsShowTheirColoursAndSwingsAndBeamsTheirLines) {
    struct Shot {
        const char* name;
        Vector3 at;
        std::function<bool(const SDL_Color&)> looks;
    };
    const Shot shots[] = {
        {"MagicBall", {-1.5f, 1, 11.5f}, [](const SDL_Color& c) { return c.b > 150 && c.b > c.r + 60; }},
        {"FireBall", {0, 1, 11.5f}, [](const SDL_Color& c) { return c.r > 150 && c.r > c.b + 100; }},
        {"IceBall",
         {1.5f, 1, 11.5f},
         [](const SDL_Color& c) { return c.g > 150 && c.b > 150 && c.r < c.b - 40; }},
        {"ElecBall",
         {-1.5f, 1, 10},
         [](const SDL_Color& c) { return c.r > 150 && c.g > 150 && c.b < c.g - 80; }},
        {"TitanBolt", {0, 1, 10}, [](const SDL_Color& c) { return c.b > 150 && c.r > c.g + 40; }},
        {"SplinterShot", {1.5f, 1, 10}, [](const SDL_Color& c) { return c.g > 150 && c.g > c.r + 60; }},
        {"Firework",
         {-1.5f, 1, 8.5f},
         [](const SDL_Color& c) { return c.r > 150 && c.g > 120 && c.b < 100; }},
        {"Bubble", {0, 1, 8.5f}, [](const SDL_Color& c) { return c.b > 80 && c.b >= c.r; }},
    };
    for (const Shot& s : shots)
        ASSERT_NE(Place(s.name, s.at), nullptr) << s.name;

    // The arc of a fire swing, and a beam across the lower edge.
    engine::SceneObject* arc = Ruvan::RSpawnPool::Spawn(Ruvan::RHitObject::kSwingEffect);
    ASSERT_NE(arc, nullptr);
    arc->GetTransform().SetPosition({1.5f, 1, 8.0f});
    arc->GetComponent<Ruvan::KnifeLight>()->Hit(0.98f, 360.0f, {1, 0.1f, 0.1f, 1});
    engine::SceneObject* beam = Place("DroneBeam", {-3, 1, 7});
    ASSERT_NE(beam, nullptr);
    auto* line = beam->GetComponent<engine::LineRenderer>();
    line->SetPositions({{-3, 1, 7}, {3, 1, 7}});

    Draw();
    for (const Shot& s : shots) {
        const SDL_Color c = At(s.at);
        EXPECT_TRUE(s.looks(c)) << s.name << " drawn as " << int(c.r) << ", " << int(c.g) << ", " << int(c.b);
    }
    const SDL_Color ring = At({1.5f + 0.5f, 1, 8.0f});
    EXPECT_GT(ring.r, 150);
    EXPECT_GT(ring.r, ring.g + 80);
    const SDL_Color ray = At({0, 1, 7});
    EXPECT_GT(ray.g, 150);
    EXPECT_GT(ray.b, 150);
    EXPECT_LT(ray.r, ray.g - 60);
}

}  // namespace
