#pragma once

#include <SDL.h>

#include "engine/input/InputFrame.h"

namespace backends {

// Turns window events into the engine's input events. The left mouse button is finger 0 (and the
// mouse's left button); the right button is the mouse's right button, which the gesture
// recognizers' desktop branch reads as a second finger. Positions are flipped to the engine's
// bottom-left origin and scaled from window to drawable pixels.
class SdlEventTranslator {
  public:
    // Adds what `event` means to `frame`; returns false for events that are not input.
    bool Translate(const SDL_Event& event, engine::InputFrame& frame);
    void SetScale(float x, float y, int drawableHeight);
    // Lifts every finger and button still held (the window lost focus).
    void ReleaseAll(engine::InputFrame& frame);

  private:
    engine::Vector2 ToScreen(int x, int y) const;

    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    int height_ = 0;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
};

engine::KeyCode KeyFromSdl(SDL_Keycode key);

}  // namespace backends
