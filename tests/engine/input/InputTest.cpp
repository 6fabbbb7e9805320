/*
 * Tests how reported input events become the touch, mouse and key state that game code reads
 * during a frame. Events are gathered in an InputFrame, handed over by Input::Report or queued by
 * Input::Enqueue, and take effect when the runtime steps, after which the static Input calls show
 * the result. Presses, releases and touch phases last a single frame, so the tests depend on the
 * exact number of steps between checks. Input and Screen state belongs to the runtime, and a new
 * runtime starts from the defaults.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Input;
using engine::InputFrame;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

class InputTest : public testing_support::EngineFixture {
  protected:
    // The report must come before the step that applies it. Without an argument a frame passes
    // with no new events, which is how a test lets one-frame states run out.
    void Frame(const InputFrame& frame = {}) {
        Input::Report(frame);
        Runtime().Step(0.02f);
    }
};

TEST_F(InputTest, FingerGoesThroughItsPhasesWithDeltas) {
    Frame(InputFrame().TouchDown(7, {100, 200}));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // The delta is the new position minus that of the last frame: (110 - 100, 190 - 200) = (10,
    // -10).
    Frame(InputFrame().TouchMove(7, {110, 190}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0.02f);

    // A move and a lift in one frame show as Ended, but the move still counts for the position.
    Frame(InputFrame().TouchMove(7, {120, 190}).TouchUp(7));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(120, 190));

    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // out of range gives the default touch
}

TEST_F(InputTest, TapWithinOneFrameIsSeenAsBeganThenEnded) {
    Frame(InputFrame().TouchDown(0, {5, 5}).TouchUp(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The lift was held back from the first frame, so code that looks once per frame sees both
    // phases of a quick tap.
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, AtMostFiveTouchesAndOnlyTheFirstWithoutMultiTouch) {
    InputFrame six;
    // The sixth finger, id 5, is one more than can be tracked and is dropped; the first five keep
    // their order.
    for (int id = 0; id < 6; ++id)
        six.TouchDown(id, {float(id), 0});
    Frame(six);
    EXPECT_EQ(Input::TouchCount(), 5);
    EXPECT_EQ(Input::GetTouch(4).fingerId, 4);

    InputFrame allUp;
    for (int id = 0; id < 6; ++id)
        allUp.TouchUp(id);
    // Two frames are needed: the first shows the touches as Ended, the second removes them.
    Frame(allUp);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 0);

    Input::SetMultiTouchEnabled(false);
    Frame(InputFrame().TouchDown(3, {1, 1}).TouchDown(4, {2, 2}));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    // The ignored finger stays ignored while the first one is down.
    Frame(InputFrame().TouchMove(4, {9, 9}));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
}

TEST_F(InputTest, MouseButtonsAndKeysReportPressAndReleaseForOneFrame) {
    Frame(InputFrame().MouseMove({50, 60}).MouseDown(0).KeyDown(KeyCode::W));
    EXPECT_EQ(Input::MousePosition(), Vector2(50, 60));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));

    Frame(InputFrame().MouseMove({55, 60}));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // 55 - 50 across and no change in height.
    EXPECT_EQ(Input::MouseDelta(), Vector2(5, 0));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));

    Frame(InputFrame().MouseUp(0).KeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));

    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetMouseButton(7));  // a button that does not exist is never held
}

// Emulation is on from the start, so the first half needs no setup.
TEST_F(InputTest, FirstTouchDrivesTheMouseOnlyInEmulationMode) {
    Frame(InputFrame().TouchDown(0, {30, 40}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(30, 40));
    Frame(InputFrame().TouchMove(0, {35, 40}));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(35, 40));
    Frame(InputFrame().TouchUp(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));

    Input::SetSimulateMouseWithTouches(false);
    Frame(InputFrame().TouchDown(1, {70, 80}));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // With emulation off the touch at (70, 80) leaves the pointer where the earlier finger put it.
    EXPECT_EQ(Input::MousePosition(), Vector2(35, 40));
}

TEST_F(InputTest, ScriptedFramesAreAppliedOnePerFrame) {
    Input::Enqueue(InputFrame().TouchDown(0, {0, 0}));
    Input::Enqueue(InputFrame().TouchMove(0, {0, 10}));
    Input::Enqueue(InputFrame().TouchUp(0));
    std::vector<TouchPhase> phases;
    // Steps the runtime directly, since Frame would report an empty frame besides the queued ones.
    // Each step takes one frame from the queue.
    for (int i = 0; i < 3; ++i) {
        Runtime().Step(0.02f);
        phases.push_back(Input::GetTouch(0).phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_EQ(Input::System().QueuedFrames(), 0u);
}

TEST_F(InputTest, EachRuntimeStartsWithItsOwnInputAndScreen) {
    Frame(InputFrame().TouchDown(0, {1, 1}).KeyDown(KeyCode::A));
    engine::Screen::SetResolution(0, 720);
    // A width of 0 is raised to 1.
    EXPECT_EQ(engine::Screen::Width(), 1);
    EXPECT_EQ(engine::Screen::Height(), 720);
    // The old runtime is destroyed before the new one is made; assigning make_unique alone would
    // have both alive for a moment.
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(engine::Screen::Width(), engine::Screen::kDefaultWidth);
}

// The desktop back-end says a mouse is the pointer; losing focus does not change the device.
TEST_F(InputTest, MousePresentIsAPlatformFactOffByDefault) {
    EXPECT_FALSE(Input::MousePresent());
    Input::SetMousePresent(true);
    // Reset keeps the flag, and only a new runtime puts it back to false.
    Input::Reset();
    EXPECT_TRUE(Input::MousePresent());
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>();
    EXPECT_FALSE(Input::MousePresent());
}

}  // namespace
