/*
 * Checks two buttons that act while held: one fires after a first delay and then repeats at a
 * shorter one, the other raises an event in each held frame and one at the end. The tests listen
 * to the events and feed touches frame by frame, choosing the frame length where timing matters,
 * so that the expected firings can be worked out from sums of frame times. A touch stays down
 * through frames with empty input until a TouchUp is sent. A final test builds a complete button
 * through the prefab helper and presses it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/ui/Button.h"
#include "framework/buttons/RPressButton.h"
#include "framework/buttons/RPressableButton.h"
#include "framework/buttons/RUIPrefabCreate.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using engine::InputFrame;
using engine::Vector2;
using Ruvan::RPressableButton;
using Ruvan::RPressButton;

// A button of 100 x 100 units at the canvas centre; off it is 300 units to the right.
class PressButtonTest : public ui_test::UIFixture {
  protected:
    template <typename B>
    B* MakeButton() {
        return Box("Button", {0, 0}, {100, 100})->GetObject().template AddComponent<B>();
    }
    // Frames of `dt` from the press on; returns the frames (1 = the press) in which the event fired.
    std::vector<int> Hold(RPressButton* button, float dt, int frames) {
        // The finger is still down on return, so a caller that wants another press must send the
        // TouchUp itself.
        std::vector<int> fired;
        int frame = 0;
        // The listener holds references to the locals fired and frame, so HoldEvent has to be
        // cleared before this method returns.
        button->HoldEvent.Add(engine::ListenerId::Keyed(this, 1), [&] { fired.push_back(frame); });
        for (frame = 1; frame <= frames; ++frame)
            Step(frame == 1 ? InputFrame().TouchDown(0, Px({0, 0})) : InputFrame(), dt);
        button->HoldEvent.Clear();
        return fired;
    }
    // Input is reported before the runtime steps, so the step sees the touch in the same frame and
    // counts dt for it.
    void Step(const InputFrame& f, float dt) {
        engine::Input::Report(f);
        Runtime().Step(dt);
    }
    // The button reaches 50 units from its centre, so 300 is well outside it.
    static const Vector2 kOff;
};
const Vector2 PressButtonTest::kOff{300, 0};

TEST_F(PressButtonTest, FiresAfterTheFirstHoldThenAtMostOnceAFrame) {
    auto* button = MakeButton<RPressButton>();
    // At 45 frames a second: more than 0.1 s in the 5th frame, then more than 0.02 s every frame.
    EXPECT_EQ(Hold(button, 1.0f / 45, 8), (std::vector<int>{5, 6, 7, 8}));
    Step(InputFrame().TouchUp(0), 1.0f / 45);
    Step({}, 1.0f / 45);

    // At 60 frames a second the repeats come every second frame.
    const std::vector<int> fired = Hold(button, 1.0f / 60, 14);
    ASSERT_GE(fired.size(), 3u);
    EXPECT_EQ(fired[1] - fired[0], 2);
    EXPECT_EQ(fired[2] - fired[1], 2);
}

TEST_F(PressButtonTest, AShortPressFiresNothingAndTheNextStartsOver) {
    auto* button = MakeButton<RPressButton>();
    EXPECT_TRUE(Hold(button, 0.025f, 2).empty());  // 0.05 s
    Step(InputFrame().TouchUp(0), 0.025f);
    Step({}, 0.025f);
    // Without this reset the 0.05 s already held would carry over, and the next press would fire
    // in its third frame (0.05 + 3 * 0.025 = 0.125 s) instead of its fifth.
    EXPECT_TRUE(button->isFirst);
    EXPECT_FLOAT_EQ(button->Timer, 0.0f);
    EXPECT_EQ(Hold(button, 0.025f, 6), (std::vector<int>{5, 6}));  // 0.125 s, then 0.025 s more
}

TEST_F(PressButtonTest, SlidingOffGoesOnAndAPausedGameFiresNothing) {
    auto* button = MakeButton<RPressButton>();
    int fired = 0;
    button->HoldEvent.Add(engine::ListenerId::Keyed(this, 2), [&] { ++fired; });
    Step(InputFrame().TouchDown(0, Px({0, 0})), 0.06f);
    // The hold reaches 0.12 s in the very frame in which the finger leaves the button, and it
    // fires all the same.
    Step(InputFrame().TouchMove(0, Px(kOff)), 0.06f);
    EXPECT_EQ(fired, 1);
    Step({}, 0.03f);
    EXPECT_EQ(fired, 2);

    // The hold timer follows scaled time: at scale 0, ten frames of 0.05 s add nothing to it. The
    // scale is global, so it is put back to 1 before the hold goes on.
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i)
        Step({}, 0.05f);
    EXPECT_EQ(fired, 2);
    engine::Time::SetTimeScale(1);
    Step({}, 0.05f);
    EXPECT_EQ(fired, 3);
    // The 0.05 s of this frame would be enough for another repeat, but the lift comes first and
    // the count stays at 3.
    Step(InputFrame().TouchUp(0), 0.05f);
    Step({}, 0.05f);
    EXPECT_EQ(fired, 3);
}

TEST_F(PressButtonTest, PressableButtonRaisesEveryHeldFrameAndOneEnd) {
    auto* button = MakeButton<RPressableButton>();
    std::vector<std::string> heard;
    button->GetOnPress().Add(engine::ListenerId::Keyed(this, 1), [&] { heard.push_back("press"); });
    button->GetOnPressEnd().Add(engine::ListenerId::Keyed(this, 2), [&] { heard.push_back("end"); });

    Frame(InputFrame().TouchDown(0, Px({0, 0})));
    Frame();
    Frame();
    // The frame of the lift raises the end event and no further press, and the frame after it adds
    // nothing.
    Frame(InputFrame().TouchUp(0));
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"press", "press", "press", "end"}));

    // Sliding off ends the hold at once; the later lift raises nothing.
    heard.clear();
    Frame(InputFrame().TouchDown(0, Px({0, 0})));
    Frame(InputFrame().TouchMove(0, Px(kOff)));
    EXPECT_FALSE(button->IsPressing());
    Frame();
    Frame(InputFrame().TouchUp(0));
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"press", "end"}));
}

TEST_F(PressButtonTest, PressButtonInstanceIsAReadyButton) {
    engine::SceneObject* made = Ruvan::RUIPrefabCreate::PressButtonInstance(&canvas_->GetTransform());
    EXPECT_EQ(made->GetName(), "RPressButton");
    EXPECT_EQ(made->GetTransform().GetParent(), &canvas_->GetTransform());
    auto* rect = made->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->GetAnchorMin(), Vector2(0.5f));
    EXPECT_EQ(rect->GetAnchorMax(), Vector2(0.5f));
    EXPECT_EQ(rect->GetSizeDelta(), Vector2(160, 40));
    EXPECT_EQ(made->GetTransform().GetLocalPosition(), engine::Vector3(0));
    EXPECT_EQ(made->GetTransform().GetLocalScale(), engine::Vector3(1));
    EXPECT_EQ(made->GetComponent<engine::Button>()->GetTargetGraphic(), made->GetComponent<engine::Image>());

    int fired = 0;
    made->GetComponent<RPressButton>()->HoldEvent.Add(engine::ListenerId::Keyed(this, 3), [&] { ++fired; });
    // The button measures 160 x 40, so (70, 15) lies near its corner, inside the half sizes of 80
    // and 20. Holding there shows that the whole rectangle takes touches, not just the middle.
    Frame(InputFrame().TouchDown(0, Px({70, 15})));
    // 0.2 s of holding is well past the 0.1 s first delay.
    Runtime().RunFor(0.2, 0.02f);
    EXPECT_GT(fired, 0);
}

}  // namespace
