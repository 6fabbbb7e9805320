#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/ui/RectTransform.h"
#include "tests/framework/ui/ScreenFixture.h"

namespace {

using namespace ui_test;
using Ruvan::RUIManager;

class ScreenTest : public ScreenFixture {};

TEST_F(ScreenTest, EveryAnimationEndsOnTheUnscaledClockWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    for (const auto& [templateName, anim] : kAnimatedPops) {
        SCOPED_TRACE(templateName);
        const Name name = *Ruvan::EnumFromName<Name>(templateName);
        RUIManager::OpenUI(name);
        Ruvan::RUIBase* s = Get(name);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->isOnScreen);
        Frames(12);  // 0.6 s: longer than every show (0.4 s at most)
        EXPECT_FALSE(s->IsShowing());
        EXPECT_TRUE(Interactable(s));
        EXPECT_FLOAT_EQ(s->GetCanvasGroup()->GetAlpha(), 1.0f);
        const engine::Transform& t = s->GetTransform();
        EXPECT_NEAR(t.GetLocalScale().x, 1.0f, 1e-4f);
        EXPECT_NEAR(glm::length(t.GetLocalPosition()), 0.0f, 1e-3f);
        EXPECT_NEAR(t.GetLocalRotation().w * t.GetLocalRotation().w, 1.0f, 1e-4f);  // five whole turns
        EXPECT_NEAR(t.Find("Tip")->GetLocalScale().x, 1.0f, 1e-4f);

        RUIManager::CloseUI(name);
        EXPECT_EQ(s->isOnScreen, anim != Anim::Mask && anim != Anim::None);
        Frames(12);
        EXPECT_FALSE(s->isOnScreen);
        EXPECT_FALSE(s->IsHiding());
        EXPECT_EQ(t.GetLocalPosition(), engine::Vector3(10000, 10000, 10000));
        EXPECT_FALSE(RUIManager::GetMask()->ActiveSelf());
    }
}

TEST_F(ScreenTest, ShowDuringHideRestartsTheShowAndHideDuringShowStopsIt) {
    RUIManager::OpenUI(Name::UIPausePop);
    Ruvan::RUIBase* s = Get(Name::UIPausePop);
    Frames(2);  // half way through the show
    EXPECT_TRUE(s->IsShowing());
    RUIManager::CloseUI(Name::UIPausePop);
    EXPECT_FALSE(s->IsShowing());
    EXPECT_TRUE(s->IsHiding());
    Frames(1);
    RUIManager::OpenUI(Name::UIPausePop);  // the hidden-again instance is not free yet: a new one
    EXPECT_NE(RUIManager::GetPopStack().back().Get(), s);
    Frames(10);
    EXPECT_FALSE(s->isOnScreen);

    // Shown again while its hide is under way, a screen shows from the start and stays shown.
    Ruvan::RUIBase* bar = nullptr;
    RUIManager::OpenUI(Name::UIStoreItemPop);
    bar = Get(Name::UIStoreItemPop);
    Frames(10);
    RUIManager::CloseUI(Name::UIStoreItemPop);
    Frames(2);
    RUIManager::OpenUI(Name::UIStoreItemPop);
    EXPECT_FLOAT_EQ(bar->GetCanvasGroup()->GetAlpha(), 0.0f);
    Frames(20);
    EXPECT_TRUE(bar->isOnScreen);
    EXPECT_FALSE(bar->IsHiding());
    EXPECT_FLOAT_EQ(bar->GetCanvasGroup()->GetAlpha(), 1.0f);
    // Showing what is shown only refreshes it.
    int refreshes = 0;
    RUIManager::UIOnRefreshAction().Add(engine::ListenerId::Keyed(this, 1), [&](Name) { ++refreshes; });
    RUIManager::OpenUI(Name::UIStoreItemPop);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(bar->IsShowing());
}

TEST_F(ScreenTest, TipsLetTouchesThroughHideThemselvesAndAReshowIsNotCutShort) {
    const Ruvan::UIData data{{"T", std::string("hello")}};
    RUIManager::OpenUI(Name::UIWarningTip, &data);
    engine::Transform& top = RUIManager::GetLayer("Top")->GetTransform();
    auto* tip = top.GetChild(top.ChildCount() - 1)->GetObject().GetComponent<Ruvan::RUIBase>();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->GetCanvasGroup()->GetBlocksRaycasts());
    EXPECT_EQ(tip->GetTipMessage(&data), "hello");
    Frames(10);
    EXPECT_FALSE(Interactable(tip));
    Frames(20);  // 1.5 s in
    // Hidden without animation by a page change and shown again: the first show's timer must not
    // end the second one.
    tip->OnHide(false);
    RUIManager::OpenUI(Name::UIWarningTip, &data);
    Frames(20);  // 2.5 s after the first show, 1 s after the second
    EXPECT_TRUE(tip->isOnScreen);
    EXPECT_FALSE(tip->IsHiding());
    Frames(30);  // past 2 s of the second show, plus the hide
    EXPECT_FALSE(tip->isOnScreen);
}

TEST_F(ScreenTest, TallScreensInsetTheBangPanelAndLookupsLogWhatIsMissing) {
    struct Case {
        int height;
        float inset;
    };
    for (const Case c : {Case{1920, 0.0f}, Case{2112, 0.0f}, Case{2400, 50.0f}}) {
        engine::Screen::SetResolution(1080, c.height);
        Restart();
        RUIManager::OpenUI(Name::UITotemSlotsPop);
        Ruvan::RUIBase* s = Get(Name::UITotemSlotsPop);
        auto* panel =
            s->GetTransform().Find("bangFitPanel")->GetObject().GetComponent<engine::RectTransform>();
        EXPECT_EQ(panel->GetOffsetMax().y, -c.inset) << c.height;
        EXPECT_EQ(panel->GetOffsetMin().y, c.inset) << c.height;
        // The first of two descendants with one name is the one indexed.
        EXPECT_EQ(s->GetObject("Label"), &s->GetTransform().Find("Panel")->GetChild(0)->GetObject());
    }

    Ruvan::RUIBase* s = Get(Name::UITotemSlotsPop);
    EXPECT_EQ(s->GetObject("Nothing"), nullptr);
    EXPECT_TRUE(log_.Contains("没有找到物品Nothing"));
    EXPECT_EQ(s->GetTipMessage(nullptr), "");
    EXPECT_TRUE(log_.Contains("没有传入字符数据，请用OpenATip传入字符"));
    EXPECT_EQ(s->GetTipPosition(nullptr), engine::Vector2(0, 0));
    EXPECT_TRUE(log_.Contains("没有传入位置，请用OpenATip传入位置参数"));
    const Ruvan::UIData at{{"Position", engine::Vector2(3, 4)}};
    EXPECT_EQ(s->GetTipPosition(&at), engine::Vector2(3, 4));
}

}  // namespace
