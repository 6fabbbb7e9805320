/*
 * Feeds frames of touches to the drag, pinch, press and twist recognizers and records what their
 * callbacks receive. These gestures report repeatedly while they last, and a report with inputEnd
 * set closes them, so most callbacks sort their data by that flag. A recognizer is registered
 * first, with its finger count and whether a ray test is wanted, and the touches follow frame by
 * frame. The expected counts therefore depend on exactly how many frames each test runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "framework/gestures/WDragRecognizer.h"
#include "framework/gestures/WPinchRecognizer.h"
#include "framework/gestures/WPressRecognizer.h"
#include "framework/gestures/WTwistRecognizer.h"
#include "tests/framework/gestures/GestureFixture.h"

namespace {

using engine::InputFrame;
using engine::Vector2;
using namespace Ruvan;

class ContinuousGestureTest : public gestures_test::GestureFixture {};

// The second finger ends the drag once, and the frame after it adds nothing. A lifted finger still
// counts in the frame of its lift, so TouchUp(0) gives one more ordinary report and the end
// follows in the next frame.
TEST_F(ContinuousGestureTest, DragReportsEveryFrameAndEndsOnceWhenTheFingerCountChanges) {
    std::vector<bool> ends;
    WDragRecognizer::Register([&](const WDragData& d) { ends.push_back(d.inputEnd); }, 1, false);

    Down({{100, 100}});
    Move({{120, 100}});
    Frame();
    EXPECT_EQ(ends, (std::vector<bool>{false, false, false}));
    Frame(InputFrame().TouchDown(1, {500, 500}));
    Frame();
    EXPECT_EQ(ends, (std::vector<bool>{false, false, false, true}));
    // Back to one finger: the drag goes on, and ends once more when the finger is gone.
    Frame(InputFrame().TouchUp(1));
    Frame();
    Frame(InputFrame().TouchUp(0));
    Frame();
    Frame();
    EXPECT_EQ(ends, (std::vector<bool>{false, false, false, true, false, false, true}));
}

TEST_F(ContinuousGestureTest, DragWithRayTestNeedsTheFingerToComeDownOnAnObject) {
    auto* eye = World().CreateObject("Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform().SetPosition({0, 0, -10});
    eye->AddComponent<engine::Camera>();
    auto* ball = World().CreateObject("Ball");
    ball->AddComponent<engine::SphereCollider>()->SetRadius(1.0f);
    engine::Physics::SyncTransforms();

    std::vector<engine::SceneObject*> selected;
    WDragRecognizer::Register(
        [&](const WDragData& d) {
            if (!d.inputEnd) selected.push_back(d.inputDataDic->at(0).selection.Get());
        },
        1, true);

    Down({{900, 1700}});  // beside the ball
    Move({{540, 960}});
    // What lies under the finger is decided when it comes down. Moving onto the ball afterwards
    // does not start a drag.
    EXPECT_TRUE(selected.empty());
    Up(1);
    Frame();
    Down({{540, 960}});  // on it
    Move({{900, 1700}});
    // One report for the landing and one for the move: the ball stays selected although the finger
    // has left it.
    EXPECT_EQ(selected, (std::vector<engine::SceneObject*>{ball, ball}));
    EXPECT_EQ(WInputController::GetInputById(0)->hit.GetCollider(),
              ball->GetComponent<engine::SphereCollider>());
}

// The spread goes 80, 160, 80, 0, 20 pixels. The first report has no predecessor and gives 1, then
// 160/80 = 2, 80/160 = 0.5 and 0/80 = 0. After a spread of 0 the ratio is given as 0 and not as
// infinity.
TEST_F(ContinuousGestureTest, PinchGivesTheSpreadRatioFromFrameToFrame) {
    std::vector<float> degrees;
    int ends = 0;
    WPinchRecognizer::Register(
        [&](const WPinchData& d) {
            if (d.inputEnd) {
                ++ends;
            } else {
                degrees.push_back(d.degree);
            }
        },
        2, false);

    Down({{500, 960}, {580, 960}});
    Move({{460, 960}, {620, 960}});
    Move({{500, 960}, {580, 960}});
    // Fingers that meet: the next ratio has nothing to divide by.
    Move({{540, 960}, {540, 960}});
    Move({{530, 960}, {550, 960}});
    ASSERT_EQ(degrees.size(), 5u);
    EXPECT_FLOAT_EQ(degrees[0], 1.0f);
    EXPECT_FLOAT_EQ(degrees[1], 2.0f);
    EXPECT_FLOAT_EQ(degrees[2], 0.5f);
    EXPECT_FLOAT_EQ(degrees[3], 0.0f);
    EXPECT_FLOAT_EQ(degrees[4], 0.0f);
    Up(2);
    Frame();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(degrees.size(), 6u);  // the frame of the lift still has two fingers
}

// Frames last 0.02 s, so the hold stands at 0.24 s after two more frames and passes the 0.25 s
// minimum only with the third.
TEST_F(ContinuousGestureTest, PressCallsBackWhileTheFingersStayAfterTheMinimumHold) {
    int presses = 0;
    WPressRecognizer::Register(
        [&](const WPressData& d) {
            if (!d.inputEnd) ++presses;
        },
        0.25f, 1, false);

    Down({{300, 300}});
    for (int i = 0; i < 10; ++i)
        Frame();  // 0.2 s held
    EXPECT_EQ(presses, 0);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(presses, 1);  // at 0.26 s
    Move({{305, 305}});     // still within 8 pixels
    // (305, 305) is about 7.1 pixels from the landing point. The next position is 9 pixels from
    // it, though only about 6.4 from the previous one, so the limit is measured from where the
    // finger came down.
    EXPECT_EQ(presses, 2);
    Move({{309, 300}});
    Frame();
    EXPECT_EQ(presses, 2);
}

// Each value is the turn since the previous frame and not since the start: 10, 15, then -20 for
// going from 25 back to 5 degrees. Counter-clockwise is positive, and the landing itself reports
// nothing.
TEST_F(ContinuousGestureTest, TwistGivesTheMeanTurnWhenEveryFingerTurnsTheSameWay) {
    std::vector<float> turns;
    WTwistRecognizer::Register(
        [&](const WTwistData& d) {
            if (!d.inputEnd) turns.push_back(d.deltaAngle);
        },
        2, false);

    const Vector2 centre(540, 960);
    // Two fingers on opposite ends of a circle with a radius of 100 pixels, so both turn by the
    // same angle.
    const auto around = [&](float degrees) {
        const float r = glm::radians(degrees);
        const Vector2 arm(100 * std::cos(r), 100 * std::sin(r));
        return std::vector<Vector2>{centre + arm, centre - arm};
    };
    Down(around(0));
    Move(around(10));  // counter-clockwise on the screen
    Move(around(25));
    Move(around(5));
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_NEAR(turns[0], 10.0f, 1e-3f);
    EXPECT_NEAR(turns[1], 15.0f, 1e-3f);
    EXPECT_NEAR(turns[2], -20.0f, 1e-3f);

    // One finger turning on while the other turns back: no turn reported.
    Move({around(15)[0], around(-5)[1]});
    EXPECT_EQ(turns.size(), 3u);
}

}  // namespace
