#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

// One pointer (a finger, or the mouse's left button) as the event system tracks it, passed to
// every pointer handler. Positions are screen pixels.
struct PointerEventData {
    int pointerId = 0;  // the finger id, or -1 for the mouse
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    // The object under the pointer now (the top-most graphic), and the ones handling this press.
    Ref<SceneObject> pointerCurrentRaycast;
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> rawPointerPress;
    Ref<SceneObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    bool pressed = false;
};

}  // namespace engine
