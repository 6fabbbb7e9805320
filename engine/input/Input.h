#pragma once

#include <string>

#include "engine/input/InputFrame.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputSystem;

// What the player's fingers, mouse and keys do in this frame, as game code asks for it. The
// values hold still for the whole frame; they change in the Input stage.
class Input {
  public:
    // Up to five touches; only the first when multi-touch is off.
    static int TouchCount();
    // The touch at `index` of this frame; a default touch when there is none.
    static Touch GetTouch(int index);
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);
    // When on (the default), the first touch also moves the mouse and holds its left button.
    static bool SimulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool on);
    // Whether the pointer is a desktop mouse (set by the desktop back-end; off headless), so that
    // code with a desktop branch reads the mouse instead of the touches.
    static bool MousePresent();
    static void SetMousePresent(bool present);

    static Vector2 MousePosition();
    static Vector2 MouseDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The text typed this frame (UTF-8).
    static std::string InputString();

    // Back-ends, tests and the simulation: events for the next Input stage, or whole frames
    // queued for the coming frames (one frame per frame).
    static void Report(const InputFrame& frame);
    static void Enqueue(InputFrame frame);
    static void Reset();

    static InputSystem& System();
};

}  // namespace engine
