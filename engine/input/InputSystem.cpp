/*
 * Turns reported events into per-frame touch, mouse and key state. Report collects events in
 * pending_, and once per Input stage BeginFrame drops finished fingers, clears the press and
 * release flags, runs the events through Apply, then works out touch phases and copies them to
 * reported_. Mouse emulation comes last because it reads those finished touches. Held flags carry
 * over between frames, while pressed and released flags last for one.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

InputSystem::InputSystem(Runtime& runtime) {
    // The listener captures this object and the runtime by reference, so both must stay alive and
    // in place for as long as the stage can call it.
    runtime.Stage(FrameStage::Input).Add(ListenerId::Keyed(this, 0), [this, &runtime] {
        BeginFrame(runtime.GetClock().unscaledDeltaTime);
    });
}

void InputSystem::Report(const InputFrame& frame) {
    pending_.insert(pending_.end(), frame.events.begin(), frame.events.end());
}

// Held buttons and keys go up without a release being reported. The pointer position, the queued
// script frames and the settings are kept.
void InputSystem::Reset() {
    pending_.clear();
    fingers_.clear();
    reported_.clear();
    mouseHeld_ = {};
    mousePressed_ = {};
    mouseReleased_ = {};
    keyHeld_ = {};
    keyPressed_ = {};
    keyReleased_ = {};
    mouseDelta_ = Vector2(0.0f);
    emulatingMouse_ = false;
    mouseSeen_ = false;
    inputString_.clear();
}

InputSystem::Finger* InputSystem::FindFinger(int id) {
    for (auto& f : fingers_)
        if (f.touch.fingerId == id) return &f;
    return nullptr;
}

// The order matters: finished fingers go before new events are applied, so an id that ended last
// frame can come down again as a new finger.
void InputSystem::BeginFrame(float unscaledDelta) {
    // Fingers that ended last frame are gone; the rest start the frame where they were.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (auto& f : fingers_) {
        f.previous = f.touch.position;
        f.fresh = false;
    }
    mousePressed_ = {};
    mouseReleased_ = {};
    keyPressed_ = {};
    keyReleased_ = {};
    inputString_.clear();
    const Vector2 mouseBefore = mousePosition_;

    std::vector<InputEvent> events;
    // One scripted frame is used per call, and its events go ahead of the reported ones, so for
    // the same pointer or finger a reported position wins.
    if (!script_.empty()) {
        events = std::move(script_.front().events);
        script_.pop_front();
    }
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();

    bool mouseEvent = false;
    bool touchEvent = false;
    for (const auto& e : events)
        Apply(e, mouseEvent, touchEvent);

    for (auto& f : fingers_) {
        Touch& t = f.touch;
        t.deltaTime = unscaledDelta;
        // A finger whose up came in the frame it went down shows Began now and Ended next frame.
        if (f.fresh) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = Vector2(0.0f);
            continue;
        }
        // Several moves in one frame add up: from (10, 20) through (15, 20) to (18, 24) gives a
        // delta of (8, 4) and Moved.
        t.deltaPosition = t.position - f.previous;
        // A cancel sets lifted as well, so canceled has to be tested first.
        if (f.canceled) {
            t.phase = TouchPhase::Canceled;
        } else if (f.lifted) {
            t.phase = TouchPhase::Ended;
        } else {
            t.phase = t.deltaPosition == Vector2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
    }

    reported_.clear();
    for (const auto& f : fingers_)
        reported_.push_back(f.touch);

    // A real mouse event wins over touches in its frame. Once emulation has begun it also runs in
    // frames without touch events, so a resting finger keeps driving the pointer.
    if (simulateMouse_ && !mouseEvent && (touchEvent || emulatingMouse_)) EmulateMouse();
    if (mouseEvent) {
        emulatingMouse_ = false;
        mouseSeen_ = true;
    }
    // Taken after emulation, so the delta includes a pointer jump to a newly placed finger.
    mouseDelta_ = mousePosition_ - mouseBefore;
}

void InputSystem::Apply(const InputEvent& e, bool& mouseEvent, bool& touchEvent) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::TouchDown: {
            touchEvent = true;
            // A repeated down for a listed id moves that finger instead of adding a duplicate;
            // after its up, the position stays fixed.
            if (Finger* f = FindFinger(e.id); f != nullptr) {
                if (!f->lifted) f->touch.position = e.position;
                return;
            }
            // Lifted fingers still count until a later BeginFrame erases them. The later moves and
            // ups of a refused finger find no entry and have no effect on the touches.
            if (static_cast<int>(fingers_.size()) >= kMaxTouches) return;
            // With multi-touch off, a second finger is not seen at all.
            if (!multiTouch_ && !fingers_.empty()) return;
            Finger f;
            f.touch.fingerId = e.id;
            f.touch.position = e.position;
            f.touch.phase = TouchPhase::Began;
            f.previous = e.position;
            f.fresh = true;
            fingers_.push_back(f);
            return;
        }
        case Kind::TouchMove:
            touchEvent = true;
            if (Finger* f = FindFinger(e.id); f != nullptr && !f->lifted) f->touch.position = e.position;
            return;
        case Kind::TouchUp:
        case Kind::TouchCancel:
            touchEvent = true;
            if (Finger* f = FindFinger(e.id); f != nullptr) {
                f->lifted = true;
                f->canceled = e.kind == Kind::TouchCancel;
            }
            return;
        case Kind::MouseMove:
            mouseEvent = true;
            mousePosition_ = e.position;
            return;
        case Kind::MouseDown:
            mouseEvent = true;
            if (!ValidButton(e.id)) return;
            // Only a change from up to down counts as a press, so repeats add none. A down and up
            // in one frame leave pressed and released both true and held false.
            if (!mouseHeld_[e.id]) mousePressed_[e.id] = true;
            mouseHeld_[e.id] = true;
            return;
        case Kind::MouseUp:
            mouseEvent = true;
            if (!ValidButton(e.id)) return;
            if (mouseHeld_[e.id]) mouseReleased_[e.id] = true;
            mouseHeld_[e.id] = false;
            return;
        case Kind::KeyDown:
            // The key indexes the array without a range check, so it must be below KeyCode::Count.
            if (!keyHeld_[Index(e.key)]) keyPressed_[Index(e.key)] = true;
            keyHeld_[Index(e.key)] = true;
            return;
        case Kind::KeyUp:
            if (keyHeld_[Index(e.key)]) keyReleased_[Index(e.key)] = true;
            keyHeld_[Index(e.key)] = false;
            return;
        case Kind::Text:
            inputString_ += e.text;
            return;
    }
}

// The first finger drives the left button and the pointer, as a mouse would.
void InputSystem::EmulateMouse() {
    if (reported_.empty()) {
        if (mouseHeld_[0]) mouseReleased_[0] = true;
        mouseHeld_[0] = false;
        return;
    }
    const Touch& t = reported_.front();
    mousePosition_ = t.position;
    emulatingMouse_ = true;
    if (t.phase == TouchPhase::Began) {
        if (!mouseHeld_[0]) mousePressed_[0] = true;
        mouseHeld_[0] = true;
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        if (mouseHeld_[0]) mouseReleased_[0] = true;
        mouseHeld_[0] = false;
    } else {
        // Moved and Stationary hold the button without reporting a new press.
        mouseHeld_[0] = true;
    }
}

}  // namespace engine
