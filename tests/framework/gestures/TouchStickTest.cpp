/*
 * Drags a finger over an on-screen stick and checks the direction it reports and where its images
 * end up. The fixture builds the canvas and listens on the stick action, MakeStick adds a
 * background, a stick and the component, and each call of the listener is kept in heard_ in order.
 * Touches are given in screen pixels and the layout in canvas units, two pixels to a unit, so
 * touch positions are halved before they are measured against the stick.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/gestures/WTouchStick.h"
#include "tests/framework/gestures/GestureFixture.h"
#include "tests/support/VectorAsserts.h"

namespace {

using engine::InputFrame;
using engine::Vector2;
using Ruvan::WTouchStick;

struct Action {
    WTouchStick::posTypeEnum side;
    Vector2 value;
};

// A canvas at reference 540 x 960 (half the screen's pixels) with a stick background anchored to
// the bottom corner of its side, 100 units in, and the stick at its centre.
class TouchStickTest : public gestures_test::GestureFixture {
  protected:
    TouchStickTest() {
        auto* root = World().CreateObject("Canvas");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({540, 960});
        canvas_ = &root->GetTransform();
        WTouchStick::StickAction().Add(engine::ListenerId::Keyed(this, 1),
                                       [this](WTouchStick::posTypeEnum side, Vector2 v) {
                                           heard_.push_back({side, v});
                                       });
    }

    // The side picks the anchor corner and the sign of the x offset. The closing Frame steps the
    // new stick once before a test puts a finger down.
    WTouchStick* MakeStick(WTouchStick::posTypeEnum side) {
        const bool right = side == WTouchStick::posTypeEnum::Right;
        bg_ = engine::RectTransform::Create("StickBg", canvas_);
        bg_->SetAnchorMin({right ? 1.0f : 0.0f, 0.0f});
        bg_->SetAnchorMax({right ? 1.0f : 0.0f, 0.0f});
        bg_->SetSizeDelta({160, 160});
        bg_->SetAnchoredPosition({right ? -100.0f : 100.0f, 100});
        bgImage_ = bg_->GetObject().AddComponent<engine::Image>();
        stick_ = engine::RectTransform::Create("Stick", &bg_->GetTransform());
        stick_->SetSizeDelta({60, 60});
        stickImage_ = stick_->GetObject().AddComponent<engine::Image>();
        auto* stick = bg_->GetObject().AddComponent<WTouchStick>();
        stick->posType = side;
        stick->defaultPos = bg_->GetAnchoredPosition();
        Frame();
        return stick;
    }

    static void ExpectNear(Vector2 actual, Vector2 expected) {
        testing_support::ExpectNear(actual, expected);
    }

    engine::Transform* canvas_ = nullptr;
    engine::RectTransform* bg_ = nullptr;
    engine::RectTransform* stick_ = nullptr;
    engine::Image* bgImage_ = nullptr;
    engine::Image* stickImage_ = nullptr;
    std::vector<Action> heard_;
};

TEST_F(TouchStickTest, StickFollowsTheDragUpToItsReachAndCentresAtTheEnd) {
    MakeStick(WTouchStick::posTypeEnum::Left);
    ExpectNear(WTouchStick::SizeFactor(), {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(bgImage_->GetAlpha(), 0.1f);
    EXPECT_FLOAT_EQ(stickImage_->GetAlpha(), 0.3f);

    Down({{240, 240}});  // 20, 20 units from the background's centre
    ASSERT_EQ(heard_.size(), 1u);
    // Pixel (240, 240) is unit (120, 120), and 20 / 80 gives 0.25 on each axis.
    ExpectNear(heard_[0].value, {0.25f, 0.25f});
    ExpectNear(stick_->GetAnchoredPosition(), {20, 20});

    Move({{400, 300}});  // 100, 50 units away: held at the reach of 80
    // The offset is about 111.8 units long, beyond 80, so its direction is kept and its length
    // cut: the value is a unit vector near (0.89, 0.45) and the stick sits at about (71.6, 35.8).
    ExpectNear(heard_.back().value, glm::normalize(Vector2(2, 1)));
    ExpectNear(stick_->GetAnchoredPosition(), glm::normalize(Vector2(2, 1)) * 80.0f);

    Up(1);
    Frame();
    EXPECT_EQ(heard_.back().side, WTouchStick::posTypeEnum::Left);
    ExpectNear(heard_.back().value, {0, 0});
    ExpectNear(stick_->GetAnchoredPosition(), {0, 0});
    ExpectNear(bg_->GetAnchoredPosition(), {100, 100});
}

TEST_F(TouchStickTest, RightStickMeasuresFromTheRightEdge) {
    MakeStick(WTouchStick::posTypeEnum::Right);
    Down({{880, 240}});  // 440, 120 units: 100 left of the right edge, 20 above the centre
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(heard_[0].side, WTouchStick::posTypeEnum::Right);
    ExpectNear(heard_[0].value, {0, 0.25f});
}

TEST_F(TouchStickTest, FarStartsAndPausedGameTimeAreIgnored) {
    WTouchStick* stick = MakeStick(WTouchStick::posTypeEnum::Left);
    // The limit is compared with the squared distance: 20, 20 units away is 800.
    stick->maxInputDistance = 799;
    Down({{240, 240}});
    // A start that is too far away is still reported, with a zero value. At 800 the same touch
    // counts, so a distance equal to the limit is allowed.
    ASSERT_EQ(heard_.size(), 1u);
    ExpectNear(heard_[0].value, {0, 0});
    Up(1);
    Frame();
    stick->maxInputDistance = 800;
    heard_.clear();
    Down({{240, 240}});
    ASSERT_EQ(heard_.size(), 1u);
    ExpectNear(heard_[0].value, {0.25f, 0.25f});

    engine::Time::SetTimeScale(0);
    // The finger moves, but with the time scale at 0 no report is added and the size stays at 1.
    Move({{260, 260}});
    EXPECT_EQ(heard_.size(), 1u);
}

TEST_F(TouchStickTest, DestroyedStickLeavesTheControllerList) {
    WTouchStick* stick = MakeStick(WTouchStick::posTypeEnum::Left);
    EXPECT_EQ(Ruvan::WInputController::Instance()->Recognizers().size(), 1u);
    engine::Destroy(&stick->GetObject());
    Frame();
    EXPECT_TRUE(Ruvan::WInputController::Instance()->Recognizers().empty());
    // The touch lands where the stick reacted in the other tests, so a recognizer left in the list
    // would be heard here.
    Down({{240, 240}});
    EXPECT_TRUE(heard_.empty());
}

}  // namespace
