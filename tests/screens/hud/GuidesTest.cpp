#include <gtest/gtest.h>

#include <string>

#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "screens/guides/UIGuidePop.h"
#include "screens/guides/UIGuideTips.h"
#include "screens/guides/UIManual.h"
#include "tests/screens/hud/HudFixture.h"

namespace {

using Name = Ruvan::RUIManager::UINameEnum;
using Ruvan::RUIManager;
using Ruvan::UIGuidePop;
using Ruvan::UIGuideTips;

class GuidesTest : public hud_test::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        SetUpRun();
    }
    static UIGuidePop* Guide(Name name) { return RUIManager::GetUI<UIGuidePop>(name); }
    static UIGuideTips* Tip() { return RUIManager::GetUI<UIGuideTips>(Name::UIGuideTips); }
    static std::string GotIt(const char* count = nullptr) {
        const std::string text = engine::Localization::GetTranslation("GOT_IT");
        return count == nullptr ? text : text + " (" + count + ")";
    }
    // Frames of real time while the game may be paused.
    void RealSeconds(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kDt)
            Runtime().Step(kDt);
    }
};

// A tutorial's guide pauses the battle and locks its close button for 3 s of unscaled time,
// counting down in whole seconds; closing it resumes the battle.
TEST_F(GuidesTest, ATutorialsGuideLocksItsCloseButtonForThreeSeconds) {
    EnterBattle();
    gameEvents_->DoTutorial(10001);
    UIGuidePop* guide = Guide(Name::UIGuideMeleeAttack);
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isOnScreen);
    EXPECT_TRUE(Manager::IsTimePaused());
    const engine::Button& close = *guide->Countdown()._buttonClose;
    const engine::TextMesh& label = *guide->Countdown()._textClose;
    EXPECT_FALSE(close.IsInteractable());
    RealSeconds(0.1f);
    EXPECT_EQ(label.GetText(), GotIt("3"));
    RealSeconds(1.0f);
    EXPECT_EQ(label.GetText(), GotIt("2"));
    RealSeconds(1.0f);
    EXPECT_EQ(label.GetText(), GotIt("1"));
    EXPECT_FALSE(close.IsInteractable());
    RealSeconds(1.0f);
    EXPECT_EQ(label.GetText(), GotIt());
    EXPECT_TRUE(close.IsInteractable());
    guide->CloseGuide();
    RealSeconds(1.0f);
    EXPECT_FALSE(guide->isOnScreen);
    EXPECT_FALSE(Manager::IsTimePaused());
}

// Opened with "CD" 0 (from the manual, or a slot's tap) a guide can be closed at once.
TEST_F(GuidesTest, AGuideOpenedWithoutCountdownCanBeClosedAtOnce) {
    Ruvan::UIData data{{"CD", 0}};
    RUIManager::OpenUI(Name::UIGuideActiveItem, &data);
    UIGuidePop* guide = Guide(Name::UIGuideActiveItem);
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->Countdown()._buttonClose->GetInteractable());
    EXPECT_EQ(guide->Countdown()._textClose->GetText(), GotIt());
    EXPECT_FLOAT_EQ(guide->Countdown().Remaining(), 0.0f);
}

// The tip's box is its text's preferred height + 280; without a title it reads "TIPS"; without a
// text it keeps the one it showed last.
TEST_F(GuidesTest, ATipsBoxGrowsWithItsText) {
    Ruvan::UIData shortText{{"T", std::string("One line.")}, {"CD", 0}};
    RUIManager::OpenUI(Name::UIGuideTips, &shortText);
    UIGuideTips* tip = Tip();
    ASSERT_NE(tip, nullptr);
    const float oneLine = tip->_textContent->GetPreferredHeight();
    EXPECT_GT(oneLine, 0.0f);
    EXPECT_FLOAT_EQ(tip->_panel->GetSizeDelta().y, oneLine + UIGuideTips::kBoxBaseHeight);
    EXPECT_EQ(tip->_textTitle->GetText(), engine::Localization::GetTranslation("TIPS"));

    const std::string longText(600, 'w');
    Ruvan::UIData longData{{"A", std::string("Title")}, {"T", longText}, {"CD", 0}};
    RUIManager::OpenUI(Name::UIGuideTips, &longData);
    const float many = tip->_textContent->GetPreferredHeight();
    EXPECT_GT(many, 3 * oneLine);
    EXPECT_FLOAT_EQ(tip->_panel->GetSizeDelta().y, many + UIGuideTips::kBoxBaseHeight);
    EXPECT_EQ(tip->_textTitle->GetText(), "Title");

    Ruvan::UIData noText{{"CD", 0}};
    RUIManager::OpenUI(Name::UIGuideTips, &noText);
    EXPECT_EQ(tip->_textContent->GetText(), longText);
}

// Closing a tip while another screen that paused the battle is up keeps it paused; closing that
// one then resumes it.
TEST_F(GuidesTest, ClosingATipOverAnotherPausingScreenKeepsTimePaused) {
    EnterBattle();
    RUIManager::OpenUI(Name::UIBagPop);
    Manager::PauseTime();
    RUIManager::ShowTips("TIPS_UNEQUIP_MELEE_WEAPON", false);
    UIGuideTips* tip = Tip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->_textContent->GetText(),
              engine::Localization::GetTranslation("TIPS_UNEQUIP_MELEE_WEAPON"));
    tip->CloseGuide();
    RealSeconds(1.0f);
    EXPECT_FALSE(tip->isOnScreen);
    EXPECT_TRUE(Manager::IsTimePaused());

    // A guide over the manual's pause screen likewise.
    RUIManager::CloseUI(Name::UIBagPop);
    RUIManager::OpenUI(Name::UIPausePop);
    Ruvan::UIData data{{"CD", 0}};
    RUIManager::OpenUI(Name::UIGuideJoystick, &data);
    Guide(Name::UIGuideJoystick)->CloseGuide();
    RealSeconds(1.0f);
    EXPECT_TRUE(Manager::IsTimePaused());
}

// Every button of the manual opens its guide or tip without the countdown.
TEST_F(GuidesTest, TheManualsButtonsOpenTheirGuides) {
    RUIManager::OpenUI(Name::UIManual);
    auto* manual = RUIManager::GetUI<Ruvan::UIManual>(Name::UIManual);
    ASSERT_NE(manual, nullptr);
    struct Case {
        const char* button;
        Name opens;
    };
    for (const Case c :
         {Case{"ButtonMovement", Name::UIGuideJoystick},
          Case{"ButtonChargedAttack", Name::UIGuideChargedAttack},
          Case{"ButtonCounterShield", Name::UIGuideTips}, Case{"ButtonAutoEquipment", Name::UIGuideTips}}) {
        SCOPED_TRACE(c.button);
        manual->GetObject(c.button)->GetComponent<engine::Button>()->OnClick().Invoke();
        Ruvan::RUIBase* opened = RUIManager::GetUI<Ruvan::RUIBase>(c.opens);
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->isOnScreen);
        if (auto* guide = dynamic_cast<UIGuidePop*>(opened); guide != nullptr) {
            EXPECT_FLOAT_EQ(guide->Countdown().Remaining(), 0.0f);
        }
        if (auto* tip = dynamic_cast<UIGuideTips*>(opened); tip != nullptr) {
            EXPECT_FLOAT_EQ(tip->Countdown().Remaining(), 0.0f);
        }
    }
    EXPECT_EQ(Tip()->_textTitle->GetText(), engine::Localization::GetTranslation("TIPS"));
}

}  // namespace
