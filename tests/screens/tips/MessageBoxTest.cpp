/*
 * Opens the message box and the warning tip through the UI manager and checks their text, size,
 * visible parts and closing. A test keeps the pointer from its first Show and reads it after later
 * ones, so it counts on the manager reusing a single box and refitting it to the new data. Seconds
 * moves the game on in small steps, and the tests call it before they check that something has
 * left the screen, because closing may take time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMesh.h"
#include "framework/ui/RUIManager.h"
#include "screens/tips/UIMessagePop.h"
#include "screens/tips/UIWarningTip.h"
#include "tests/units/support/UnitFixture.h"
#include "units/manager/RUnitManager.h"

namespace tips_test {
namespace {

using Ruvan::RUIManager;
using Ruvan::UIMessagePop;
using UIName = RUIManager::UINameEnum;

class MessageBoxTest : public unit_test::UnitFixture {
  protected:
    UIMessagePop* Show(const Ruvan::UIData& data) {
        RUIManager::OpenUI(UIName::UIMessagePop, &data);
        return RUIManager::GetUI<UIMessagePop>(UIName::UIMessagePop);
    }
    static float PanelHeight(const UIMessagePop& box) { return box._panel->GetSizeDelta().y; }
    // Adds up steps of 0.02 until they reach `s`, so one second is about fifty frames.
    void Seconds(float s) {
        for (float t = 0.0f; t < s; t += 0.02f)
            Runtime().Step(0.02f);
    }
};

// The panel is its text's height and 230 with the button; each further line adds one line height.
TEST_F(MessageBoxTest, APanelGrowsWithItsText) {
    UIMessagePop* box = Show({{"Message", std::string("One line")}});
    ASSERT_NE(box, nullptr);
    const float line = engine::TextLayout::LineHeight(box->_textMessage->GetFontSize());
    EXPECT_EQ(box->_textMessage->GetText(), "One line");
    EXPECT_FLOAT_EQ(PanelHeight(*box), line + UIMessagePop::kHeightWithButton);
    Show({{"Message", std::string("First line\nSecond line\nThird line")}});
    EXPECT_FLOAT_EQ(PanelHeight(*box), 3 * line + UIMessagePop::kHeightWithButton);
    // Without a "Message" entry the old text must go, and the empty text adds no line height: only
    // the fixed part of the panel is left.
    Show({});
    EXPECT_EQ(box->_textMessage->GetText(), "");
    EXPECT_FLOAT_EQ(PanelHeight(*box), UIMessagePop::kHeightWithButton);
}

// "NoButton" leaves out the button and the touch-blocking background; the box stays until closed.
TEST_F(MessageBoxTest, NoButtonLeavesNoButton) {
    UIMessagePop* box = Show({{"Message", std::string("Near the sign")}, {"NoButton", true}});
    const float line = engine::TextLayout::LineHeight(box->_textMessage->GetFontSize());
    EXPECT_FALSE(box->_button->GetObject().ActiveSelf());
    EXPECT_FALSE(box->_transparentBg->ActiveSelf());
    EXPECT_FLOAT_EQ(PanelHeight(*box), line + UIMessagePop::kHeightWithoutButton);
    // Longer than the 4 seconds within which a tip closes by itself in the last test, so a box
    // that timed out in the same way would be caught.
    Seconds(5.0f);
    EXPECT_TRUE(box->isOnScreen);
    // The box still has its button and background switched off from the first Show, so an explicit
    // false has to switch both on again.
    Show({{"Message", std::string("Again")}, {"NoButton", false}});
    EXPECT_TRUE(box->_button->GetObject().ActiveSelf());
    EXPECT_TRUE(box->_transparentBg->ActiveSelf());
    RUIManager::CloseUI(UIName::UIMessagePop);
    Seconds(1.0f);
    EXPECT_FALSE(box->isOnScreen);
}

// The OK button resumes game time the unit manager paused, and closes the box.
TEST_F(MessageBoxTest, DismissingResumesTime) {
    Ruvan::RUnitManager::PauseTime();
    UIMessagePop* box = Show({{"Message", std::string("The end, for now")}});
    // Shows that the pause took hold and that opening the box did not end it; otherwise the scale
    // of 1 after the click would prove nothing.
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    box->_button->OnClick().Invoke();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    Seconds(1.0f);
    EXPECT_FALSE(box->isOnScreen);
}

// A tip sits where it is told, at (0, 0) without a place (with a hint), and closes by itself.
TEST_F(MessageBoxTest, TipsAndTheirPlace) {
    for (const bool placed : {true, false}) {
        // Drops what was logged before this round, so that the check for the hint sees this call's
        // entries alone.
        log_.Clear();
        if (placed) {
            RUIManager::OpenATips(UIName::UIWarningTip, "Careful", engine::Vector2(0, 400));
        } else {
            RUIManager::OpenATips(UIName::UIWarningTip, "Careful");
        }
        // OpenATips is not asked for the tip here, so the search takes the one that is on screen.
        // The first round ends with its tip closed, which keeps it from being mistaken for the
        // second round's.
        Ruvan::UIWarningTip* shown = nullptr;
        for (auto* tip : Ruvan::RUnitManager::UIManager()->GetComponentsInChildren<Ruvan::UIWarningTip>(true))
            if (tip->isOnScreen) shown = tip;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Warning->GetText(), "Careful");
        EXPECT_EQ(shown->tipBG->GetAnchoredPosition(),
                  placed ? engine::Vector2(0, 400) : engine::Vector2(0, 0));
        // The logged hint says that no position was passed in; it must appear without a place and
        // stay away with one.
        EXPECT_EQ(log_.Contains("没有传入位置"), !placed);
        Seconds(4.0f);
        EXPECT_FALSE(shown->isOnScreen);
    }
}

}  // namespace
}  // namespace tips_test
