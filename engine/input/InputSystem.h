#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputFrame.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Runtime;

// The input state of one runtime. Events reported during a frame (by the back-end, a test or
// the simulation) and the next queued scripted frame are applied together in the Input stage;
// the state then holds still for the rest of the frame.
class InputSystem {
  public:
    static constexpr int kMaxTouches = 5;
    static constexpr int kMouseButtons = 3;

    explicit InputSystem(Runtime& runtime);
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Reported now, applied at the next Input stage.
    void Report(const InputEvent& event) { pending_.push_back(event); }
    void Report(const InputFrame& frame);
    // One frame of events for each coming frame, in order.
    void Enqueue(InputFrame frame) { script_.push_back(std::move(frame)); }
    std::size_t QueuedFrames() const { return script_.size(); }
    // Forgets every finger, button and key (the application lost focus, say).
    void Reset();

    const std::vector<Touch>& Touches() const { return reported_; }
    Vector2 MousePosition() const { return mousePosition_; }
    Vector2 MouseDelta() const { return mouseDelta_; }
    bool MouseHeld(int button) const { return ValidButton(button) && mouseHeld_[button]; }
    bool MousePressed(int button) const { return ValidButton(button) && mousePressed_[button]; }
    bool MouseReleased(int button) const { return ValidButton(button) && mouseReleased_[button]; }
    bool KeyHeld(KeyCode key) const { return keyHeld_[Index(key)]; }
    bool KeyPressed(KeyCode key) const { return keyPressed_[Index(key)]; }
    bool KeyReleased(KeyCode key) const { return keyReleased_[Index(key)]; }
    // The text typed this frame (UTF-8), in order.
    const std::string& InputString() const { return inputString_; }

    bool MultiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
    bool SimulateMouseWithTouches() const { return simulateMouse_; }
    void SetSimulateMouseWithTouches(bool on) { simulateMouse_ = on; }
    // The mouse state comes from the first touch, not from a mouse (until a mouse event arrives).
    bool MouseDrivenByTouches() const { return emulatingMouse_; }
    // The platform's pointer is a desktop mouse (the desktop back-end says so). Code that reads the
    // mouse in place of touches on a desktop asks this; headless runs and scripted input have none.
    bool MousePresent() const { return mousePresent_; }
    void SetMousePresent(bool present) { mousePresent_ = present; }
    // A mouse event has arrived since the start (or the last reset): scripted input has a mouse too.
    bool MouseSeen() const { return mouseSeen_; }

    // The Input stage: applies this frame's events.
    void BeginFrame(float unscaledDelta);

  private:
    struct Finger {
        Touch touch;
        Vector2 previous{0.0f};
        bool fresh = false;   // came down this frame
        bool lifted = false;  // up reported
        bool canceled = false;
    };
    static bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    Finger* FindFinger(int id);
    void Apply(const InputEvent& event, bool& mouseEvent, bool& touchEvent);
    void EmulateMouse();

    std::vector<InputEvent> pending_;
    std::deque<InputFrame> script_;
    std::vector<Finger> fingers_;  // in the order they came down
    std::vector<Touch> reported_;
    Vector2 mousePosition_{0.0f};
    Vector2 mouseDelta_{0.0f};
    std::array<bool, kMouseButtons> mouseHeld_{};
    std::array<bool, kMouseButtons> mousePressed_{};
    std::array<bool, kMouseButtons> mouseReleased_{};
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    std::array<bool, kKeys> keyHeld_{};
    std::array<bool, kKeys> keyPressed_{};
    std::array<bool, kKeys> keyReleased_{};
    bool multiTouch_ = true;
    bool simulateMouse_ = true;
    bool emulatingMouse_ = false;
    bool mousePresent_ = false;
    bool mouseSeen_ = false;
    std::string inputString_;
};

}  // namespace engine
