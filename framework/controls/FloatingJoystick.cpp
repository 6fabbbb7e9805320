/*
 * Shows the base only between press and lift, around the handling in Joystick.
 */
#include "framework/controls/FloatingJoystick.h"

namespace Ruvan {

STONETOWER_COMPONENT(FloatingJoystick, c) {
    c.Base<Joystick>();
}

void FloatingJoystick::Start() {
    Joystick::Start();
    SetBaseActive(false);
}

void FloatingJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    // The base is placed before it is shown, so it does not come up at the last press's place.
    SetBaseAnchoredPosition(ScreenPointToAnchoredPosition(eventData.position));
    SetBaseActive(true);
    Joystick::OnPointerDown(eventData);
}

void FloatingJoystick::OnPointerUp(engine::PointerEventData& eventData) {
    SetBaseActive(false);
    Joystick::OnPointerUp(eventData);
}

}  // namespace Ruvan
