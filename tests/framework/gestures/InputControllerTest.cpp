/*
 * Feeds scripted touch and mouse frames to the engine and reads back what the input controller and
 * the recognizers made of them. The fixture's Down, Move, Up and Frame each report one frame and
 * step the runtime, so an expectation sees the state left at the end of that step. Records are
 * looked up by finger index, and the count is read apart from them, so the two can differ in the
 * frame a finger ends. Later tests cover the recognizer list and the limits on settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/gestures/WDragRecognizer.h"
#include "framework/gestures/WPinchRecognizer.h"
#include "framework/gestures/WPressRecognizer.h"
#include "framework/gestures/WTapDownRecognizer.h"
#include "framework/gestures/WTapUpRecognizer.h"
#include "framework/gestures/WTwistRecognizer.h"
#include "tests/framework/gestures/GestureFixture.h"

namespace {

using engine::InputFrame;
using engine::TouchPhase;
using engine::Vector2;
using Ruvan::WInputController;

class InputControllerTest : public gestures_test::GestureFixture {};

TEST_F(InputControllerTest, TouchesBecomeRecordsByIndexUntilTheFrameTheyEnd) {
    Down({{100, 100}, {300, 300}});
    EXPECT_EQ(WInputController::GetInputCount(), 2);
    ASSERT_NE(WInputController::GetInputById(1), nullptr);
    EXPECT_EQ(WInputController::GetInputById(1)->statu, TouchPhase::Began);
    EXPECT_EQ(WInputController::GetInputById(1)->startPos, Vector2(300, 300));
    EXPECT_FLOAT_EQ(WInputController::GetInputById(1)->duration, 0.0f);
    auto earlierMap = WInputController::GetDataDic();

    // Finger 1 is left out of this frame but was never lifted, so it keeps its record and reads
    // Stationary. Finger 0 goes from (100, 100) to (110, 90), a delta of (10, -10), while its
    // start stays put and its duration grows by the 0.1 s step.
    Frame(InputFrame().TouchMove(0, {110, 90}), 0.1f);
    const Ruvan::WInputData* first = WInputController::GetInputById(0);
    EXPECT_EQ(first->statu, TouchPhase::Moved);
    EXPECT_EQ(first->pos, Vector2(110, 90));
    EXPECT_EQ(first->deltaPos, Vector2(10, -10));
    EXPECT_EQ(first->startPos, Vector2(100, 100));
    EXPECT_NEAR(first->duration, 0.1f, 1e-5f);
    EXPECT_EQ(WInputController::GetInputById(1)->statu, TouchPhase::Stationary);

    // Lifted or cancelled: the records go at the end of the frame that shows them so.
    Frame(InputFrame().TouchUp(0).TouchCancel(1));
    // The count still holds both ended fingers while lookup by index already finds neither, so a
    // caller must check the pointer even for an index below the count. One frame later the count
    // follows.
    EXPECT_EQ(WInputController::GetInputCount(), 2);
    EXPECT_EQ(WInputController::GetInputById(0), nullptr);
    EXPECT_EQ(WInputController::GetInputById(1), nullptr);
    Frame();
    EXPECT_EQ(WInputController::GetInputCount(), 0);

    // Fingers that vanish without an end (the window lost focus) leave records behind: with no
    // finger down the controller starts a new map, and records handed out earlier keep the old one.
    Down({{1, 1}});
    earlierMap = WInputController::GetDataDic();
    engine::Input::Reset();
    Frame();
    EXPECT_EQ(WInputController::GetInputCount(), 0);
    EXPECT_TRUE(WInputController::GetDataDic()->empty());
    EXPECT_NE(WInputController::GetDataDic(), earlierMap);
    EXPECT_EQ(earlierMap->size(), 1u);
}

TEST_F(InputControllerTest, AtMostFiveRecords) {
    Down({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}});
    EXPECT_EQ(WInputController::GetInputCount(), 5);  // the engine reports five touches at most
    EXPECT_EQ(WInputController::GetDataDic()->size(), 5u);
    EXPECT_NE(WInputController::GetInputById(4), nullptr);
}

// Where the pointer is a desktop mouse, the left button is finger 0 and the right button adds
// finger 1 mirrored through the screen centre.
TEST_F(InputControllerTest, DesktopMouseStandsInForTouches) {
    engine::Input::SetMousePresent(true);
    int tapsUp = 0;
    Ruvan::WTapUpRecognizer::Register([&](const Ruvan::WTapUpData&) { ++tapsUp; }, 1, 0, 1, 1, false);

    Frame(InputFrame().MouseMove({100, 200}));
    EXPECT_EQ(WInputController::GetInputCount(), 0);
    Frame(InputFrame().MouseDown(0));
    EXPECT_EQ(WInputController::GetInputCount(), 1);
    EXPECT_EQ(WInputController::GetInputById(0)->statu, TouchPhase::Began);
    // The move and the right press share a frame: finger 0 goes from 100 to 104, and finger 1
    // begins at once at the mirror point (976, 1720).
    Frame(InputFrame().MouseMove({104, 200}).MouseDown(1));
    EXPECT_EQ(WInputController::GetInputCount(), 2);
    EXPECT_EQ(WInputController::GetInputById(0)->statu, TouchPhase::Moved);
    EXPECT_EQ(WInputController::GetInputById(0)->deltaPos, Vector2(4, 0));
    EXPECT_EQ(WInputController::GetInputById(1)->pos, Vector2(1080 - 104, 1920 - 200));
    EXPECT_EQ(WInputController::GetInputById(1)->statu, TouchPhase::Began);
    Frame(InputFrame().MouseUp(1));
    EXPECT_EQ(WInputController::GetInputCount(), 2);
    EXPECT_EQ(WInputController::GetInputById(1), nullptr);  // Ended and cleaned up
    Frame();
    EXPECT_EQ(WInputController::GetInputCount(), 1);

    // Releasing the left button is the finger's last frame: a click is a tap up.
    Frame(InputFrame().MouseUp(0));
    // The press moved 4 pixels in all, within the 8 the fixture's screen allows, so it still ends
    // as a tap.
    EXPECT_EQ(WInputController::GetInputCount(), 1);
    EXPECT_EQ(tapsUp, 1);
    Frame();
    EXPECT_EQ(WInputController::GetInputCount(), 0);

    // The touch branch does not read the mouse.
    engine::Input::SetMousePresent(false);
    Frame(InputFrame().MouseDown(0));
    EXPECT_EQ(WInputController::GetInputCount(), 0);
}

TEST_F(InputControllerTest, RecognizerListAddsOnceAndRemovalDropsCallbacks) {
    int drags = 0;
    auto drag = Ruvan::WDragRecognizer::Register([&](const Ruvan::WDragData&) { ++drags; }, 1, false);
    // Register has already put the recognizer in the list, so this second add must change nothing.
    WInputController::AddRecognizer(drag);
    EXPECT_EQ(WInputController::Instance()->Recognizers().size(), 1u);

    Down({{10, 10}});
    EXPECT_EQ(drags, 1);
    // The finger stays down through the next frame, so the count stands still only because of the
    // flag.
    drag->active = false;
    Frame();
    EXPECT_EQ(drags, 1);
    // Switched on again so that the silence after the removal comes from the removal and not from
    // the flag.
    drag->active = true;
    WInputController::RemoveRecognizer(drag);
    EXPECT_TRUE(WInputController::Instance()->Recognizers().empty());
    EXPECT_TRUE(drag->EventCallback.Empty());
    Frame();
    EXPECT_EQ(drags, 1);
}

TEST_F(InputControllerTest, IllegalSettingsAreRefusedWithAWarning) {
    const auto none = [](const auto&) {};
    auto drag = Ruvan::WDragRecognizer::Register(none, 0, false);
    // Register replaces a count that is too small with the minimum, here 0 with 1, whereas the
    // setters below keep the value they had: pinch stays at 2 and twist at 3.
    EXPECT_EQ(drag->GetInputCount(), 1);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "inputCount can't smaller than 1"));

    auto pinch = Ruvan::WPinchRecognizer::Register(none, 2, false);
    pinch->SetInputCount(1);
    auto twist = Ruvan::WTwistRecognizer::Register(none, 3, false);
    twist->SetInputCount(0);
    EXPECT_EQ(pinch->GetInputCount(), 2);
    EXPECT_EQ(twist->GetInputCount(), 3);
    // One warning each from drag, pinch and twist, counted before press and tap add theirs.
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "inputCount can't smaller than 2"));

    auto press = Ruvan::WPressRecognizer::Register(none, -1.0f, 1, false);
    EXPECT_FLOAT_EQ(press->GetMinDuration(), 0.0f);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "minDuration can't smaller than 0"));

    auto tap = Ruvan::WTapDownRecognizer::Register(none, 0, 0, 1, 1, false);
    EXPECT_EQ(tap->GetTime(), 1);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "time is illegal"));
}

}  // namespace
