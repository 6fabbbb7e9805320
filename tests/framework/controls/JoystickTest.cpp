/*
 * Checks the on-screen joysticks: how a finger becomes a direction, where the base, handle and
 * arrow go, and what a lift resets. The dynamic joystick gets the fullest tests; floating,
 * variable and fixed ones are checked more briefly. Touches arrive through frames, but the
 * direction is worked out only when UpdateJoystick is called afterwards, so the helper does both
 * in that order. Positions are compared in screen pixels, two to a canvas unit, and the base's
 * radius is 200 pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/controls/DynamicJoystick.h"
#include "framework/controls/FixedJoystick.h"
#include "framework/controls/FloatingJoystick.h"
#include "framework/controls/VariableJoystick.h"
#include "tests/framework/controls/JoystickFixture.h"
#include "tests/support/VectorAsserts.h"

namespace {

using engine::InputFrame;
using engine::Vector2;
using Ruvan::DynamicJoystick;

class JoystickTest : public controls_test::JoystickFixture {
  protected:
    void SetUp() override {
        joystick_ = MakeJoystick<DynamicJoystick>();
        Frame();
    }
    // The finger moves (or comes down) and the battle loop refreshes the joystick.
    void Finger(Vector2 at, bool down = false) {
        Frame(down ? InputFrame().TouchDown(0, at) : InputFrame().TouchMove(0, at));
        joystick_->UpdateJoystick();
    }
    static void ExpectNear(Vector2 actual, Vector2 expected) {
        testing_support::ExpectNear(actual, expected, 1e-3f);
    }

    DynamicJoystick* joystick_ = nullptr;
};

TEST_F(JoystickTest, RestsCentredWithTheArrowHidden) {
    // Anchored at (280, 220), then moved to the middle of the screen's width.
    ExpectNear(ScreenOf(base_), {540, 440});
    // 540 is half of the 1080 pixels of width; 440 is the anchored height of 220 units at two
    // pixels each.
    ExpectNear(ScreenOf(handle_), {540, 440});
    EXPECT_FALSE(arrow_->GetObject().ActiveSelf());
    EXPECT_EQ(joystick_->Direction(), Vector2(0, 0));
    // Without a finger down the refresh does nothing.
    joystick_->UpdateJoystick();
    EXPECT_EQ(joystick_->Direction(), Vector2(0, 0));
}

struct Case {
    Vector2 offset;  // finger from where it landed, pixels
    // The offset divided by the 200 pixel radius, shortened to length 1 when longer: (300, 400) is
    // 500 pixels long, so it gives (0.6, 0.8) and the handle sits at 200 times that, (120, 160).
    Vector2 input;
    Vector2 handle;  // handle from the base centre, pixels
};

TEST_F(JoystickTest, FixedBaseTurnsTheFingerIntoAnInputOfAtMostOne) {
    // The threshold counts in radii, so no finger on this screen gets far enough away to pull the
    // base along.
    joystick_->SetMoveThreshold(99999);
    const Vector2 landed(300, 300);
    Finger(landed, true);
    ExpectNear(ScreenOf(base_), landed);  // the base jumped under the finger

    const std::vector<Case> cases = {
        {{0, 0}, {0, 0}, {0, 0}},
        {{100, 0}, {0.5f, 0}, {100, 0}},
        {{0, 200}, {0, 1}, {0, 200}},            // on the rim
        {{-600, 0}, {-1, 0}, {-200, 0}},         // far beyond: the handle stays on the rim
        {{300, 400}, {0.6f, 0.8f}, {120, 160}},  // diagonal, beyond
        {{-60, -80}, {-0.3f, -0.4f}, {-60, -80}},
    };
    // The finger stays down from one case to the next, and each offset is taken from the landing
    // point. This works only because the base does not move, which the last check of each case
    // confirms.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
        Finger(landed + c.offset);
        ExpectNear(joystick_->Direction(), c.input);
        ExpectNear(ScreenOf(handle_) - landed, c.handle);
        ExpectNear(ScreenOf(base_), landed);
    }
}

TEST_F(JoystickTest, ArrowPointsAlongTheInputAndStaysWhileTheFingerIsDown) {
    joystick_->SetMoveThreshold(99999);
    Finger({300, 300}, true);
    EXPECT_FALSE(arrow_->GetObject().ActiveSelf());  // no direction yet
    Finger({300, 400});
    EXPECT_TRUE(arrow_->GetObject().ActiveSelf());
    EXPECT_NEAR(arrow_->GetTransform().GetEulerAngles().z, 90.0f, 1e-3f);
    // Down and to the left by 100 pixels each way, so the angle is -135 degrees.
    Finger({200, 200});
    EXPECT_NEAR(arrow_->GetTransform().GetEulerAngles().z, 225.0f, 1e-3f);  // -135, read in [0, 360)
    // Back at the landing point the input is zero again, but the arrow, once shown, is not hidden
    // until the lift.
    Finger({300, 300});
    EXPECT_EQ(joystick_->Direction(), Vector2(0, 0));
    EXPECT_TRUE(arrow_->GetObject().ActiveSelf());
}

TEST_F(JoystickTest, FloatingBaseFollowsAFingerBeyondItsThreshold) {
    joystick_->SetMoveThreshold(1.2f);
    Finger({300, 300}, true);
    // The finger is 600 pixels out and may lead by 240, so the base moves by the difference, 360
    // pixels, from 300 to 660.
    Finger({900, 300});  // three radii away: the base follows to 1.2 radii (240 pixels) behind
    ExpectNear(ScreenOf(base_), {660, 300});
    ExpectNear(joystick_->Direction(), {1, 0});
    // 140 pixels from the base at 660, which is 0.7 of the radius.
    Finger({800, 300});  // within the threshold now: the base stays
    ExpectNear(ScreenOf(base_), {660, 300});
    ExpectNear(joystick_->Direction(), {0.7f, 0});

    // The base never rises above the touch area's height (400 units, 800 pixels).
    Finger({660, 1900});
    EXPECT_NEAR(base_->GetAnchoredPosition().y, 400.0f, 1e-3f);
    EXPECT_NEAR(ScreenOf(base_).y, 800.0f, 1e-3f);
}

TEST_F(JoystickTest, LiftingTheFingerResetsEverythingAtOnce) {
    joystick_->SetMoveThreshold(1.2f);
    Finger({300, 300}, true);
    // About 632 pixels from the landing point, more than three radii, so the base has been pulled
    // away and the reset below has something to undo.
    Finger({900, 500});
    ASSERT_NE(joystick_->Direction(), Vector2(0, 0));
    Frame(InputFrame().TouchUp(0));
    // Checked straight after the frame of the lift, without a call to UpdateJoystick: the
    // pointer-up itself does the reset.
    EXPECT_FALSE(joystick_->IsPointerDown());
    EXPECT_EQ(joystick_->Direction(), Vector2(0, 0));
    EXPECT_FALSE(arrow_->GetObject().ActiveSelf());
    ExpectNear(ScreenOf(base_), {540, 440});
    ExpectNear(ScreenOf(handle_), {540, 440});
    // A refresh after the lift must not bring the old direction back.
    joystick_->UpdateJoystick();
    EXPECT_EQ(joystick_->Direction(), Vector2(0, 0));
}

TEST_F(JoystickTest, SettingsKeepTheirSizeAndZeroReachGivesNoInput) {
    // The setters drop the sign, so -0.5 is stored as 0.5.
    joystick_->SetHandleRange(-0.5f);
    joystick_->SetDeadZone(-0.2f);
    joystick_->SetMoveThreshold(-99999);
    EXPECT_FLOAT_EQ(joystick_->GetHandleRange(), 0.5f);
    EXPECT_FLOAT_EQ(joystick_->GetDeadZone(), 0.2f);
    EXPECT_FLOAT_EQ(joystick_->GetMoveThreshold(), 99999.0f);

    Finger({300, 300}, true);
    // 200 pixels up is twice the reach of 100, so the input is cut to 1 and the handle stops 100
    // pixels above the base at 300.
    Finger({300, 500});
    ExpectNear(joystick_->Direction(), {0, 1});  // the reach is half the radius: 100 pixels
    ExpectNear(ScreenOf(handle_), {300, 400});

    // A range of zero leaves no reach to divide the offset by. The direction was (0, 1) before, so
    // it has to be set to zero and not just left alone.
    joystick_->SetHandleRange(0);
    Finger({300, 520});
    EXPECT_EQ(joystick_->Direction(), Vector2(0, 0));
    joystick_->SetHandleRange(1);
    // With the range back at 1, a base without width has no reach across, and the input is zero in
    // both axes although its height is still 200.
    base_->SetSizeDelta({0, 200});
    Finger({300, 540});
    EXPECT_EQ(joystick_->Direction(), Vector2(0, 0));
}

TEST_F(JoystickTest, OutsideACanvasLogsOnceAndGivesNoInput) {
    auto* area = engine::RectTransform::Create("LooseArea");
    auto* base = engine::RectTransform::Create("Base", &area->GetTransform());
    auto* loose = area->GetObject().AddComponent<Ruvan::FixedJoystick>();
    loose->background = engine::Ref<engine::RectTransform>(base);
    Frame();
    engine::PointerEventData down;
    // The pointer-down is handed over directly, since this area has no canvas above it. The
    // touches in the frames below only give the refreshes a moving finger.
    loose->OnPointerDown(down);
    Frame(InputFrame().TouchDown(0, {500, 500}));
    for (int i = 0; i < 3; ++i) {
        Frame(InputFrame().TouchMove(0, {600.0f + 10.0f * static_cast<float>(i), 500}));
        loose->UpdateJoystick();
    }
    EXPECT_EQ(loose->Direction(), Vector2(0, 0));
    // Three refreshes with a finger down, yet a single error in the log.
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "The Joystick is not placed inside a canvas"));
}

// The variants nothing in the game uses: their bases never follow the finger.
TEST_F(JoystickTest, FloatingAndVariableBasesShowUnderTheFingerWhileItIsDown) {
    // MakeJoystick points area_, base_ and the other members at the new pieces, so the checks from
    // here on read this joystick and not the one from SetUp.
    auto* floating = MakeJoystick<Ruvan::FloatingJoystick>();
    Frame();
    EXPECT_FALSE(base_->GetObject().ActiveSelf());
    Frame(InputFrame().TouchDown(0, {700, 300}));
    EXPECT_TRUE(base_->GetObject().ActiveSelf());
    ExpectNear(ScreenOf(base_), {700, 300});
    Frame(InputFrame().TouchMove(0, {1000, 300}));
    floating->UpdateJoystick();
    // The finger is 300 pixels away, one and a half radii, and the base stays where it appeared;
    // the input is cut to 1.
    ExpectNear(ScreenOf(base_), {700, 300});
    ExpectNear(floating->Direction(), {1, 0});
    Frame(InputFrame().TouchUp(0));
    EXPECT_FALSE(base_->GetObject().ActiveSelf());
    Frame();
    // Takes the floating joystick out of play, so that it does not answer the touches meant for
    // the variable one.
    area_->GetObject().SetActive(false);

    auto* variable = MakeJoystick<Ruvan::VariableJoystick>();
    // 100 units from the area's lower left corner, which is (200, 200) in pixels. This is the
    // place a fixed base keeps.
    base_->SetAnchoredPosition({100, 100});
    Frame();
    EXPECT_TRUE(base_->GetObject().ActiveSelf());  // fixed by default, at its own place
    Frame(InputFrame().TouchDown(0, {700, 300}));
    ExpectNear(ScreenOf(base_), {200, 200});
    Frame(InputFrame().TouchUp(0));
    EXPECT_TRUE(base_->GetObject().ActiveSelf());
    Frame();
    // Without a finger down, the dynamic mode hides the base at once; the next touch shows it
    // under the finger.
    variable->SetMode(Ruvan::JoystickType::Dynamic);
    EXPECT_FALSE(base_->GetObject().ActiveSelf());
    Frame(InputFrame().TouchDown(0, {700, 300}));
    ExpectNear(ScreenOf(base_), {700, 300});
    // The finger is still down here, and the base goes back to its own place, not to where the
    // touch had put it.
    variable->SetMode(Ruvan::JoystickType::Fixed);
    ExpectNear(ScreenOf(base_), {200, 200});
}

}  // namespace
