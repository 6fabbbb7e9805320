#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <memory>

#include "app/GameScene.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/core/Clock.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"
#include "framework/status/RGameManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/GoldCount.h"
#include "screens/guides/UIGuidePop.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tests/support/TempFolder.h"
#include "units/manager/RUnitManager.h"

namespace {

using Ruvan::GameStatusEnum;
using Ruvan::RUnitManager;

// The whole game in a 540 x 960 window (the screens' reference 1080 x 1920 at half size), played
// into its first wave; the frame written as PNG is read back and its HUD pixels checked.
class HudWindowTest : public testing_support::FrameworkFixture {
  protected:
    static constexpr int kShotFrame = 900;

    void SetUp() override {
        FrameworkFixture::SetUp();
        runtime_.reset();
        engine::Preferences::Close();
        engine::DataFolder::Set(data_.Path());
        engine::Preferences::Open();
        engine::Random::Seed(7);
        backends::SdlOptions options;
        options.screenshot = data_.Path() / "battle.png";
        options.screenshotFrame = kShotFrame;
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
        SDL_Surface* loaded = IMG_Load((data_.Path() / "battle.png").c_str());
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

}  // namespace
