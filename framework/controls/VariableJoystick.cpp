/*
 * Switches one joystick between a base that stays put and one shown only during a press. Start
 * remembers the template's place and applies the chosen mode, and the pointer events then branch
 * on that mode before handing over to Joystick.
 */
#include "framework/controls/VariableJoystick.h"

#include <cmath>

namespace Ruvan {

STONETOWER_COMPONENT(VariableJoystick, c) {
    c.Base<Joystick>()
        .Field("moveThreshold", &VariableJoystick::moveThreshold)
        .Field("joystickType", &VariableJoystick::joystickType);
}

void VariableJoystick::SetMoveThreshold(float value) {
    moveThreshold = std::fabs(value);
}

void VariableJoystick::Start() {
    Joystick::Start();
    // Must be read before SetMode, which in fixed mode writes this position back to the base.
    if (background) fixedPosition = background->GetAnchoredPosition();
    SetMode(joystickType);
}

void VariableJoystick::SetMode(JoystickType type) {
    joystickType = type;
    if (type == JoystickType::Fixed) {
        // An earlier press in another mode may have left the base elsewhere, so its place is
        // restored.
        SetBaseAnchoredPosition(fixedPosition);
        SetBaseActive(true);
    } else {
        SetBaseActive(false);
    }
}

void VariableJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    if (joystickType != JoystickType::Fixed) {
        SetBaseAnchoredPosition(ScreenPointToAnchoredPosition(eventData.position));
        SetBaseActive(true);
    }
    Joystick::OnPointerDown(eventData);
}

void VariableJoystick::OnPointerUp(engine::PointerEventData& eventData) {
    if (joystickType != JoystickType::Fixed) SetBaseActive(false);
    Joystick::OnPointerUp(eventData);
}

}  // namespace Ruvan
