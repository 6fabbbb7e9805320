#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

// What the platform (or a test, or the simulation) reports for one frame, in order.
struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        KeyDown,
        KeyUp,
        Text  // typed text (UTF-8), as the platform's text input composed it
    };
    Kind kind = Kind::MouseMove;
    int id = 0;  // finger id, or mouse button (0 left, 1 right, 2 middle)
    Vector2 position{0.0f};
    KeyCode key = KeyCode::None;
    std::string text;
};

// The events of one frame. Builders return the frame so a script reads as a sentence:
// InputFrame().TouchDown(0, {10, 20}).KeyDown(KeyCode::W).
struct InputFrame {
    std::vector<InputEvent> events;

    InputFrame& TouchDown(int finger, Vector2 position) {
        return Add(InputEvent::Kind::TouchDown, finger, position);
    }
    InputFrame& TouchMove(int finger, Vector2 position) {
        return Add(InputEvent::Kind::TouchMove, finger, position);
    }
    InputFrame& TouchUp(int finger) { return Add(InputEvent::Kind::TouchUp, finger, {}); }
    InputFrame& TouchCancel(int finger) { return Add(InputEvent::Kind::TouchCancel, finger, {}); }
    InputFrame& MouseMove(Vector2 position) { return Add(InputEvent::Kind::MouseMove, 0, position); }
    InputFrame& MouseDown(int button) { return Add(InputEvent::Kind::MouseDown, button, {}); }
    InputFrame& MouseUp(int button) { return Add(InputEvent::Kind::MouseUp, button, {}); }
    InputFrame& KeyDown(KeyCode key) { return AddKey(InputEvent::Kind::KeyDown, key); }
    InputFrame& KeyUp(KeyCode key) { return AddKey(InputEvent::Kind::KeyUp, key); }
    InputFrame& Text(std::string text) {
        events.push_back(InputEvent{InputEvent::Kind::Text, 0, {}, KeyCode::None, std::move(text)});
        return *this;
    }

  private:
    InputFrame& Add(InputEvent::Kind kind, int id, Vector2 position) {
        events.push_back(InputEvent{kind, id, position, KeyCode::None, {}});
        return *this;
    }
    InputFrame& AddKey(InputEvent::Kind kind, KeyCode key) {
        events.push_back(InputEvent{kind, 0, {}, key, {}});
        return *this;
    }
};

}  // namespace engine
