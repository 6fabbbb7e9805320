/*
 * Turns SDL events into the engine's input events, with mouse positions scaled from window units
 * to pixels and flipped to count upwards from the bottom. The left button acts both as mouse
 * button 0 and as touch 0, so touch code works with a mouse. Held flags for the left and right
 * buttons pair each press with one release, also when ReleaseAll() has to supply it. SetScale()
 * must have been given the current sizes before positions are translated.
 */
#include "backends/sdl/SdlEventTranslator.h"

namespace backends {

using engine::KeyCode;

// The two ranges rely on KeyCode listing its letters and digits in the same unbroken order as SDL:
// SDLK_c is 2 past SDLK_a and becomes A + 2.
KeyCode KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        // Keys not listed become None, which Translate() drops.
        default:
            return KeyCode::None;
    }
}

void SdlEventTranslator::SetScale(float x, float y, int drawableHeight) {
    scaleX_ = x;
    scaleY_ = y;
    height_ = drawableHeight;
}

engine::Vector2 SdlEventTranslator::ToScreen(int x, int y) const {
    // With a drawable height of 1920 and a scale of 2, a y of 100 becomes 1920 - 200 = 1720, and
    // the top edge, 0, becomes 1920.
    return {static_cast<float>(x) * scaleX_, static_cast<float>(height_) - static_cast<float>(y) * scaleY_};
}

// The result tells whether the event is of a kind handled here, not whether it added something: a
// repeated or unknown key gives true and leaves the frame as it was.
bool SdlEventTranslator::Translate(const SDL_Event& event, engine::InputFrame& frame) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            // SDL also makes mouse events out of finger touches and marks them with this id; they
            // are skipped.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            const auto p = ToScreen(event.motion.x, event.motion.y);
            frame.MouseMove(p);
            // A touch exists only while the button is down, so hovering moves the mouse alone.
            if (leftHeld_) frame.TouchMove(0, p);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const auto p = ToScreen(event.button.x, event.button.y);
            // Moves the pointer first, so the press or release happens where the event says even
            // if no motion came before it.
            frame.MouseMove(p);
            if (event.button.button == SDL_BUTTON_LEFT) {
                // A second press without a release between is ignored, as is a release whose press
                // is no longer held.
                if (down && !leftHeld_) {
                    leftHeld_ = true;
                    frame.TouchDown(0, p).MouseDown(0);
                } else if (!down && leftHeld_) {
                    leftHeld_ = false;
                    // The touch is brought to the release point before it ends there.
                    frame.TouchMove(0, p).TouchUp(0).MouseUp(0);
                }
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                if (down && !rightHeld_) {
                    rightHeld_ = true;
                    frame.MouseDown(1);
                } else if (!down && rightHeld_) {
                    rightHeld_ = false;
                    frame.MouseUp(1);
                }
            } else if (event.button.button == SDL_BUTTON_MIDDLE) {
                if (down) {
                    frame.MouseDown(2);
                } else {
                    frame.MouseUp(2);
                }
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system's auto-repeat is dropped, so holding a key reports one press.
            if (event.key.repeat != 0) return true;
            const KeyCode key = KeyFromSdl(event.key.keysym.sym);
            if (key == KeyCode::None) return true;
            if (event.type == SDL_KEYDOWN) {
                frame.KeyDown(key);
            } else {
                frame.KeyUp(key);
            }
            return true;
        }
        case SDL_TEXTINPUT:
            // Typed text comes apart from the key events, with the keyboard layout already
            // applied.
            frame.Text(event.text.text);
            return true;
        default:
            return false;
    }
}

void SdlEventTranslator::ReleaseAll(engine::InputFrame& frame) {
    // The touch is cancelled rather than lifted, which keeps lost focus distinct from a finger
    // being raised.
    if (leftHeld_) frame.TouchCancel(0).MouseUp(0);
    if (rightHeld_) frame.MouseUp(1);
    // With the flags cleared, a real release that arrives later is ignored by Translate() and not
    // reported twice.
    leftHeld_ = false;
    rightHeld_ = false;
}

}  // namespace backends
