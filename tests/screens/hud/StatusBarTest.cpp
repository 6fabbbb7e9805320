#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/services/Preferences.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMesh.h"
#include "screens/hud/UIGamingMessageBar.h"
#include "tests/screens/hud/HudFixture.h"

namespace {

using Ruvan::RPlayer;
using Ruvan::UIGamingMessageBar;

class StatusBarTest : public hud_test::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        SetUpRun();
        bar_ = UIGamingMessageBar::Instance();
        ASSERT_NE(bar_, nullptr);
        ASSERT_NE(Hero(), nullptr);
    }
    UIGamingMessageBar* bar_ = nullptr;
};

// Health below 0 reads 0 with an empty bar; numbers in their shortest form.
TEST_F(StatusBarTest, HealthShowsItsShortestNumbersAndNeverBelowZero) {
    Hero()->SetMaxHP(10.0f);
    Hero()->SetHP(7.5f);
    EXPECT_EQ(bar_->_textHP->GetText(), "7.5 / 10");
    EXPECT_FLOAT_EQ(bar_->_hpBar->GetFillAmount(), 0.75f);
    Hero()->SetHP(-3.0f);
    EXPECT_EQ(bar_->_textHP->GetText(), "0 / 10");
    EXPECT_FLOAT_EQ(bar_->_hpBar->GetFillAmount(), 0.0f);
}

// Mana 0 reads empty; without an active item the mana bar hides and the coin bar takes its place.
TEST_F(StatusBarTest, NoManaAndNoItemHidesTheManaBarAndLiftsTheCoins) {
    const engine::Vector3 manaPlace = bar_->_manaBarObj->GetTransform().GetLocalPosition();
    RPlayer::ActiveItemList().clear();
    Hero()->SetMaxMana(8);
    Hero()->SetMana(5);
    EXPECT_EQ(bar_->_textMana->GetText(), "5 / 8");
    EXPECT_TRUE(bar_->_manaBarObj->ActiveSelf());
    EXPECT_EQ(bar_->_goldBarObj->GetTransform().GetLocalPosition(), bar_->_goldBarPos);
    Hero()->SetMana(0);
    EXPECT_EQ(bar_->_textMana->GetText(), "");
    EXPECT_FALSE(bar_->_manaBarObj->ActiveSelf());
    EXPECT_EQ(bar_->_goldBarObj->GetTransform().GetLocalPosition(),
              manaPlace - engine::Vector3(0.0f, UIGamingMessageBar::kGoldBarLift, 0.0f));
    // An active item brings the mana bar back even at 0.
    RPlayer::ActiveItemList() = {Item(10000, 4)};
    bar_->UpdateStatusBars();
    EXPECT_TRUE(bar_->_manaBarObj->ActiveSelf());
    EXPECT_EQ(bar_->_goldBarObj->GetTransform().GetLocalPosition(), bar_->_goldBarPos);
}

TEST_F(StatusBarTest, TheBossBarTakesBothNumbersUpToTheNextWhole) {
    bar_->ShowBossBar();
    EXPECT_TRUE(bar_->IsBossBarActive());
    bar_->SetBossBarPercentage(12.2f, 40.0f);
    EXPECT_EQ(bar_->_textBossHP->GetText(), "13 / 40");
    EXPECT_NEAR(bar_->_bossBar->GetFillAmount(), 0.305f, 1e-5f);
    bar_->SetBossBarPercentage(5.0f, 0.0f);  // no maximum: an empty bar
    EXPECT_FLOAT_EQ(bar_->_bossBar->GetFillAmount(), 0.0f);
    bar_->HideBossBar();
    EXPECT_FALSE(bar_->IsBossBarActive());
}

TEST_F(StatusBarTest, LevelLabelsByPass) {
    struct Case {
        int ngp, level, wave;
        const char* text;
    };
    for (const Case c :
         {Case{0, 0, 3, ""}, Case{0, 3, 2, "3-2"}, Case{-1, 1, 1, "1-1"}, Case{1, 3, 2, "3-2+"},
          Case{2, 1, 4, "?-4"}, Case{2, 2, 1, "2-1 #3"}, Case{4, 2, 1, "2-1 #5"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UIGamingMessageBar::GetLevelString(c.ngp, c.level, c.wave), c.text);
    }
    Manager::NewGamePlusCount() = 1;
    bar_->ShowLevel(2, 5);
    EXPECT_EQ(bar_->_levelText->GetText(), "2-5+");
}

// Minutes and seconds below an hour, hours from there on, and hours keep counting past a day.
TEST_F(StatusBarTest, TimerTexts) {
    struct Case {
        long long seconds;
        const char* text;
    };
    for (const Case c : {Case{0, "00:00"}, Case{1, "00:01"}, Case{307, "05:07"}, Case{3599, "59:59"},
                         Case{3600, "1:00:00"}, Case{3723, "1:02:03"}, Case{90061, "25:01:01"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UIGamingMessageBar::FormatRunTime(c.seconds), c.text);
    }
}

// Hidden by the preference's default; shown, it reads "00:00" until the first wave, then the
// whole seconds since it started, taken up.
TEST_F(StatusBarTest, TheRunTimerFollowsTheRun) {
    EXPECT_EQ(engine::Preferences::GetInt(UIGamingMessageBar::kShowTimerKey, -1), 0);
    EXPECT_FALSE(bar_->_timerText->GetObject().ActiveSelf());
    bar_->SetTimerActive(true);
    ASSERT_TRUE(Manager::IsNewRun());
    Frames(60);
    EXPECT_EQ(bar_->_timerText->GetText(), "00:00");
    Manager::StartNextWave();
    Frames(51);  // a little over a second
    EXPECT_EQ(bar_->_timerText->GetText(), "00:02");
}

// The portal bar: red "next wave" for the trigger, cyan with the room's name otherwise, and over
// the portal's point on screen.
TEST_F(StatusBarTest, ThePortalBarStylesAndFollowsThePortal) {
    engine::SceneObject* portal = World().CreateObject("Portal");
    portal->GetTransform().SetPosition({4, 0, camera_->GetTransform().GetPosition().z});
    bar_->ShowPortalBar(portal);
    EXPECT_TRUE(bar_->_portalBarObj->ActiveSelf());
    EXPECT_FLOAT_EQ(bar_->_portalBar->GetFillAmount(), 0.0f);
    bar_->SetPortalBarStyle(0);
    EXPECT_EQ(bar_->_portalBar->GetColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(bar_->_portalBarText->GetText(),
              engine::Localization::GetTranslation("NEXT_WAVE_LABEL") + "...");
    for (const auto& [room, term] :
         {std::pair{101, "STORE_FIRE"}, {201, "STORE_PLATO"}, {202, "STORE_SPRING"}, {7, "TELEPORTING"}}) {
        bar_->SetPortalBarStyle(room);
        EXPECT_EQ(bar_->_portalBarText->GetText(), engine::Localization::GetTranslation(term) + "...")
            << room;
    }
    EXPECT_EQ(bar_->_portalBar->GetColor(), engine::Color(0, 1, 1, 1));
    bar_->UpdatePortalBar(portal, 0.4f);
    EXPECT_FLOAT_EQ(bar_->_portalBar->GetFillAmount(), 0.4f);
    // The camera looks straight down: x 4 is right of the centre, the camera's z the middle.
    const engine::Vector3 at = bar_->_portalBarObj->GetTransform().GetLocalPosition();
    EXPECT_GT(at.x, 0.0f);
    EXPECT_NEAR(at.y, 0.0f, 1.0f);
    bar_->HidePortalBar();
    EXPECT_FALSE(bar_->_portalBarObj->ActiveSelf());
}

TEST_F(StatusBarTest, ThePiggyIconReplacesTheCoinUntilTheBankCloses) {
    bar_->ShowPiggyIcon();
    EXPECT_TRUE(bar_->IsPiggyIconShown());
    EXPECT_FALSE(bar_->_iconCoin->ActiveSelf());
    Manager::IsPiggyBankOpen() = false;
    bar_->UpdateStatusBars();
    EXPECT_FALSE(bar_->IsPiggyIconShown());
    EXPECT_TRUE(bar_->_iconCoin->ActiveSelf());
}

}  // namespace
