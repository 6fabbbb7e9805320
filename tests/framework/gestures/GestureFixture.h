#pragma once

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "framework/gestures/WInputController.h"
#include "framework/gestures/WTouchStick.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace gestures_test {

// A 1080 x 1920 screen at 160 dots per inch: fingers stay within 8 pixels and swipe beyond 48.
class GestureFixture : public testing_support::FrameworkFixture {
  protected:
    GestureFixture() {
        engine::Screen::SetResolution(1080, 1920);
        engine::Screen::SetDpi(160);
        Ruvan::WInputController::Instance();
    }

    void Frame(const engine::InputFrame& frame = {}, float dt = 0.02f) {
        engine::Input::Report(frame);
        Runtime().Step(dt);
    }
    // Fingers 0.. down at the points, moved along, then lifted, one frame each.
    void Down(std::vector<engine::Vector2> points) {
        engine::InputFrame f;
        for (std::size_t i = 0; i < points.size(); ++i)
            f.TouchDown(static_cast<int>(i), points[i]);
        Frame(f);
    }
    void Move(std::vector<engine::Vector2> points) {
        engine::InputFrame f;
        for (std::size_t i = 0; i < points.size(); ++i)
            f.TouchMove(static_cast<int>(i), points[i]);
        Frame(f);
    }
    void Up(int fingers) {
        engine::InputFrame f;
        for (int i = 0; i < fingers; ++i)
            f.TouchUp(i);
        Frame(f);
    }
};

}  // namespace gestures_test
