/*
 * Turns a finger on the touch area into a direction. Pointer events set and clear the down flag,
 * and a lift also resets handle, arrow and input; UpdateJoystick does the measuring while the flag
 * is set. Start must run first, since it finds the touch rectangle and the canvas that the
 * measuring needs. Derived joysticks place or show the base around the pointer events, or move it
 * in HandleInput.
 */
#include "framework/controls/Joystick.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "engine/ui/RectTransformUtility.h"

namespace Ruvan {

STONETOWER_COMPONENT(Joystick, c) {
    c.Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .Field("background", &Joystick::background)
        .Field("handle", &Joystick::handle)
        .Field("arrow", &Joystick::arrow);
}

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Gives null for an empty reference, so callers have to check the result.
engine::Image* ImageOf(const engine::Ref<engine::RectTransform>& rect) {
    return rect ? rect->GetObject().GetComponent<engine::Image>() : nullptr;
}

void SetActive(const engine::Ref<engine::RectTransform>& rect, bool active) {
    if (rect) rect->GetObject().SetActive(active);
}

}  // namespace

void Joystick::SetHandleRange(float value) {
    handleRange = std::fabs(value);
}

void Joystick::SetDeadZone(float value) {
    deadZone = std::fabs(value);
}

engine::Image* Joystick::GetBackgroundImage() const {
    return ImageOf(background);
}
engine::Image* Joystick::GetHandleImage() const {
    return ImageOf(handle);
}
engine::Image* Joystick::GetArrowImage() const {
    return ImageOf(arrow);
}

void Joystick::Start() {
    // Passing the template's values through the setters drops a negative sign before they are
    // used.
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    baseRect = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    canvas = engine::Ref<engine::Canvas>(GetObject().GetComponentInParent<engine::Canvas>());
    if (!canvas) engine::Log::Error("The Joystick is not placed inside a canvas");
    // With the pivot in the middle the transform's position is the base's centre, which
    // BaseScreenPosition relies on.
    if (background) background->SetPivot(engine::Vector2(0.5f));
    if (handle) {
        handle->SetAnchorMin(engine::Vector2(0.5f));
        handle->SetAnchorMax(engine::Vector2(0.5f));
        handle->SetPivot(engine::Vector2(0.5f));
        // With anchors and pivot in the middle, anchored position zero is the base's centre;
        // OnPointerUp uses the same zero to bring the handle back.
        handle->SetAnchoredPosition(engine::Vector2(0.0f));
    }
    SetActive(arrow, false);
    _isPointerDown = false;
}

void Joystick::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    _isPointerDown = true;
}

void Joystick::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    _isPointerDown = false;
    // UpdateJoystick does nothing once the finger is up, so without this Direction would keep the
    // last value.
    input = engine::Vector2(0.0f);
    if (handle) handle->SetAnchoredPosition(engine::Vector2(0.0f));
    SetActive(arrow, false);
}

void Joystick::HandleInput(engine::Vector2 /*pointerPos*/, float /*radius*/) {}

engine::Vector2 Joystick::BaseScreenPosition() const {
    // Needs a base: callers must have checked `background`, as UpdateJoystick does.
    const engine::Vector3 p = background->GetTransform().GetPosition();
    return engine::Vector2(p.x, p.y);
}

void Joystick::SetBaseAnchoredPosition(engine::Vector2 position) const {
    if (background) background->SetAnchoredPosition(position);
}

void Joystick::SetBaseActive(bool active) const {
    SetActive(background, active);
}

void Joystick::UpdateJoystick() {
    if (!_isPointerDown) return;
    // Outside a canvas (logged at start) or without a base there is nothing to measure by.
    if (!canvas || !background) {
        input = engine::Vector2(0.0f);
        return;
    }
    // The first touch wins; the mouse serves only when there is no touch.
    const engine::Vector2 pointer = engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).position
                                                                    : engine::Input::MousePosition();
    // The rectangle is in canvas units and the pointer in pixels, hence the scale: a base 200 wide
    // at scale 1.5 has a radius of 150 pixels.
    const float radius = background->GetRect().size.x * 0.5f * canvas->GetRootCanvas()->GetScaleFactor();
    // Has to come before PlaceHandle, because it may move the base whose centre is read next.
    HandleInput(pointer, radius);
    PlaceHandle(BaseScreenPosition(), radius * handleRange, pointer);
}

void Joystick::PlaceHandle(engine::Vector2 centre, float range, engine::Vector2 pointer) {
    // A handle that may not leave the centre gives no direction.
    if (range <= 0.0f) {
        input = engine::Vector2(0.0f);
        return;
    }
    const engine::Vector2 toPointer = pointer - centre;
    const float distance = glm::length(toPointer);
    // For a centre (0, 0), range 100 and pointer (300, 400) the distance is 500, so the handle
    // goes to (60, 80) and the input becomes (0.6, 0.8). A finger within range is taken as it is.
    const engine::Vector2 at = distance > range ? centre + toPointer * (range / distance) : pointer;
    if (handle) {
        const engine::Vector3 old = handle->GetTransform().GetPosition();
        // Only x and y follow the finger; the handle keeps its depth.
        handle->GetTransform().SetPosition(engine::Vector3(at, old.z));
    }
    input = (at - centre) / range;
    // A finger exactly on the centre has no angle, so the arrow is left as it was.
    if (glm::length(input) > 0.0f && arrow) {
        SetActive(arrow, true);
        // The angle counts from the right, anticlockwise: input (0, 1) gives 90 degrees.
        arrow->GetTransform().SetEulerAngles(
            engine::Vector3(0.0f, 0.0f, std::atan2(input.y, input.x) * kDegreesPerRadian));
    }
}

engine::Vector2 Joystick::ScreenPointToAnchoredPosition(engine::Vector2 screenPosition) const {
    engine::Vector2 local(0.0f);
    if (!baseRect || !background ||
        !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*baseRect, screenPosition, local))
        return engine::Vector2(0.0f);
    const engine::Vector2 size = baseRect->GetRect().size;
    // Shifts the origin from the touch area's pivot to the base's anchor. In an area of 1000 x 600
    // with pivot 0.5 and the base anchored at (0, 0), local (100, 50) becomes (600, 350).
    return local - background->GetAnchorMax() * size + baseRect->GetPivot() * size;
}

}  // namespace Ruvan
