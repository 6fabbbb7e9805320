/*
 * Moves the joystick's base around the handling in Joystick. A press places the base under the
 * finger, HandleInput drags it along in each update, and a lift sends it back to rest.
 * UpdateJoystick calls HandleInput before it reads the base's centre, so the handle is placed from
 * the moved base.
 */
#include "framework/controls/DynamicJoystick.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"

namespace Ruvan {

STONETOWER_COMPONENT(DynamicJoystick, c) {
    c.Base<Joystick>().Field("moveThreshold", &DynamicJoystick::moveThreshold);
}

void DynamicJoystick::SetMoveThreshold(float value) {
    moveThreshold = std::fabs(value);
}

void DynamicJoystick::Start() {
    SetMoveThreshold(moveThreshold);
    Joystick::Start();
    ToRestPlace();
}

void DynamicJoystick::ToRestPlace() {
    if (!background) return;
    background->SetAnchoredPosition(engine::Vector2(kRestX, kRestY));
    engine::Transform& t = background->GetTransform();
    engine::Vector3 p = t.GetPosition();
    // The anchored position is set first because it supplies the height; its x of 280 is then
    // replaced by half the screen's width.
    p.x = static_cast<float>(engine::Screen::Width()) * 0.5f;
    t.SetPosition(p);
}

void DynamicJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    SetBaseAnchoredPosition(ScreenPointToAnchoredPosition(eventData.position));
    SetBaseActive(true);
    Joystick::OnPointerDown(eventData);
}

void DynamicJoystick::OnPointerUp(engine::PointerEventData& eventData) {
    ToRestPlace();
    Joystick::OnPointerUp(eventData);
}

void DynamicJoystick::HandleInput(engine::Vector2 pointerPos, float radius) {
    // The base is used unchecked here, since UpdateJoystick returns before this call when there is
    // none.
    const engine::Vector2 centre = BaseScreenPosition();
    const engine::Vector2 toPointer = pointerPos - centre;
    const float distance = glm::length(toPointer);
    const float threshold = moveThreshold * radius;
    // With a radius of 100 and a threshold of 1.2 the limit is 120 pixels: a finger 150 away moves
    // the base by 150 * (30 / 150) = 30. The limit is not negative, so the distance divided by is
    // above zero.
    if (distance > threshold) {
        // The finger ends exactly the threshold away from the new centre.
        const engine::Vector2 step = toPointer * ((distance - threshold) / distance);
        engine::Transform& t = background->GetTransform();
        t.SetPosition(t.GetPosition() + engine::Vector3(step, 0.0f));
    }
    // The base never rises above the touch area's height.
    if (!baseRect) return;
    const float top = baseRect->GetRect().size.y;
    engine::Vector2 anchored = background->GetAnchoredPosition();
    if (anchored.y > top) {
        anchored.y = top;
        background->SetAnchoredPosition(anchored);
    }
}

}  // namespace Ruvan
