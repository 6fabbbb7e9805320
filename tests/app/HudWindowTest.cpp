#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/GameScene.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"
#include "framework/status/RGameManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/GoldCount.h"
#include "screens/guides/UIGuidePop.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tests/support/TempFolder.h"
#include "units/events/GameEventManager.h"
#include "units/manager/RUnitManager.h"

namespace {

using Ruvan::GameStatusEnum;
using Ruvan::RUnitManager;

// The whole game in a 540 x 960 window (the screens' reference 1080 x 1920 at half size), played
// into its first wave or its first store; the frame written as PNG is read back and its pixels checked.
class HudWindowTest : public testing_support::FrameworkFixture {
  protected:
    static constexpr int kShotFrame = 900;

    void SetUp() override { FrameworkFixture::SetUp(); }
    // The game in its window, writing the frame `shotFrame` as PNG.
    void Start(int shotFrame) {
        runtime_.reset();
        engine::Preferences::Close();
        engine::DataFolder::Set(data_.Path());
        engine::Preferences::Open();
        engine::Random::Seed(7);
        backends::SdlOptions options;
        options.screenshot = data_.Path() / "shot.png";
        options.screenshotFrame = shotFrame;
        backend_ = std::make_unique<backends::SdlBackend>(options);
        runtime_ = std::make_unique<engine::Runtime>();
        ASSERT_TRUE(backend_->Open()) << "no display: run under xvfb-run";
        Runtime().SetBackend(backend_.get());
        app::RegisterGameScene(Runtime(), true);
    }
    void TearDown() override {
        runtime_.reset();
        backend_.reset();
        engine::Preferences::Close();
        FrameworkFixture::TearDown();
    }

    using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    Surface Shot() {
        SDL_Surface* loaded = IMG_Load((data_.Path() / "shot.png").c_str());
        if (loaded == nullptr) return Surface(nullptr, SDL_FreeSurface);
        Surface converted(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0), SDL_FreeSurface);
        SDL_FreeSurface(loaded);
        return converted;
    }
    static SDL_Color Pixel(const SDL_Surface& s, int x, int y) {
        const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
        const Uint8* p = row + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }

    testing_support::TempFolder data_;
    std::unique_ptr<backends::SdlBackend> backend_;
};

TEST_F(HudWindowTest, ABattleShowsHealthAndCoinsOnTheHud) {
    Start(kShotFrame);
    bool inBattle = false;
    for (int frame = 1; frame <= kShotFrame; ++frame) {
        Runtime().Step(1.0f / 60.0f);
        // The first run's joystick guide: tapped away once it may be.
        if (auto* guide =
                Ruvan::RUIManager::GetUI<Ruvan::UIGuidePop>(Ruvan::RUIManager::UINameEnum::UIGuideJoystick);
            guide != nullptr && guide->isOnScreen && guide->Countdown().Remaining() <= 0.0f)
            guide->CloseGuide();
        if (!inBattle && frame > 600 && Ruvan::RGameManager::GetCurrStatus() == GameStatusEnum::Store &&
            !RUnitManager::IsTimePaused()) {
            Ruvan::RGameManager::ChangeStatus(GameStatusEnum::Gaming);
            RUnitManager::StartNextWave();
            inBattle = true;
        }
        if (inBattle && frame == kShotFrame - 30) {
            Ruvan::RPlayer* hero = Ruvan::RPlayer::Instance();
            ASSERT_NE(hero, nullptr);
            hero->SetHP(hero->GetMaxHP() * 0.5f);
            Ruvan::GoldCount::SetCoin(888);
        }
    }
    ASSERT_TRUE(inBattle);
    ASSERT_TRUE(backend_->ScreenshotWritten());
    Surface shot = Shot();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->w, 540);

    // The health bar, top left (reference x 100 to 500, 110 below the top): red over its first
    // half, its dark back beyond.
    const SDL_Color full = Pixel(*shot, 70, 25);
    EXPECT_GT(full.r, 170) << "health fill";
    EXPECT_LT(full.g, 90);
    const SDL_Color empty = Pixel(*shot, 230, 25);
    EXPECT_LT(empty.r, 110) << "health bar's back";

    // The coin counter's text: yellow glyphs right of the coin icon, in the row under the bars.
    int yellow = 0;
    for (int y = 35; y < 110; ++y)
        for (int x = 55; x < 240; ++x) {
            const SDL_Color c = Pixel(*shot, x, y);
            if (c.r > 200 && c.g > 170 && c.b < 150) ++yellow;
        }
    EXPECT_GT(yellow, 40) << "coin counter text";
}

// The first store, its guides seen: the free-refresh sign and the pedestals' prices are legible.
TEST_F(HudWindowTest, TheFirstStoreShowsItsSignAndPrices) {
    constexpr int kStoreShot = 360;
    Start(kStoreShot);
    for (int frame = 1; frame <= kStoreShot; ++frame) {
        Runtime().Step(1.0f / 60.0f);
        if (auto* events = Ruvan::GameEventManager::Instance(); events != nullptr)
            for (std::int32_t id = Ruvan::GameEventManager::TutorialJoystick;
                 id <= Ruvan::GameEventManager::TutorialSetupEquipments; ++id)
                events->SetDone(id);
    }
    ASSERT_EQ(Ruvan::RGameManager::GetCurrStatus(), GameStatusEnum::Store);
    ASSERT_TRUE(backend_->ScreenshotWritten());
    Surface shot = Shot();
    ASSERT_NE(shot, nullptr);
    engine::SceneObject* map = RUnitManager::CurrentMapObject();
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(camera, nullptr);
    // Where a point of the map lands in the picture (rows counted from the top).
    auto onShot = [&](const std::string& path) {
        const engine::Transform* t = map->GetTransform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        const engine::Vector3 s =
            camera->WorldToScreenPoint(t != nullptr ? t->GetPosition() : engine::Vector3(0));
        return engine::Vector2(s.x, static_cast<float>(shot->h) - s.y);
    };
    // The columns and rows holding pixels of a colour inside a box of the picture.
    struct Extent {
        int left = 100000, right = -1, top = 100000, bottom = -1, count = 0;
    };
    auto extentOf = [&](engine::Vector2 centre, int halfWidth, int up, int down, auto&& isColour) {
        Extent e;
        for (int y = std::max(0, static_cast<int>(centre.y) - up);
             y < std::min(shot->h, static_cast<int>(centre.y) + down); ++y)
            for (int x = std::max(0, static_cast<int>(centre.x) - halfWidth);
                 x < std::min(shot->w, static_cast<int>(centre.x) + halfWidth); ++x)
                if (isColour(Pixel(*shot, x, y))) {
                    e.left = std::min(e.left, x);
                    e.right = std::max(e.right, x);
                    e.top = std::min(e.top, y);
                    e.bottom = std::max(e.bottom, y);
                    ++e.count;
                }
        return e;
    };

    // The sign's word in white, its whole width centred on the panel: no letter is left out.
    const engine::Vector2 panel = onShot("DiscountSign/Panel");
    const Extent word =
        extentOf(panel, 60, 20, 20, [](SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 200; });
    ASSERT_GT(word.count, 30) << "the free-refresh sign's text";
    EXPECT_NEAR((word.left + word.right) * 0.5f, panel.x, 4.0f);
    EXPECT_GT(word.right - word.left, 30) << "four letters";

    // Each price (white for these common items) right under its pedestal, below the aura around
    // it, and no wider or taller than a short number at a readable size.
    for (int i = 0; i < 3; ++i) {
        const engine::Vector2 slot = onShot("ItemSlot" + std::to_string(i));
        const Extent price = extentOf(engine::Vector2(slot.x, slot.y + 96.0f), 60, 34, 34,
                                      [](SDL_Color c) { return c.r > 220 && c.g > 220 && c.b > 220; });
        ASSERT_GT(price.count, 20) << "price " << i;
        EXPECT_NEAR((price.left + price.right) * 0.5f, slot.x, 6.0f) << "price " << i;
        EXPECT_LT(price.right - price.left, 40) << "price " << i;
        EXPECT_LT(price.bottom - price.top, 24) << "price " << i;
    }
}

}  // namespace
