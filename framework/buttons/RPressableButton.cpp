/*
 * Keeps a flag and a start time from the press, polls them each frame to raise onPress, and lets a
 * lift or an exit end the press.
 */
#include "framework/buttons/RPressableButton.h"

#include "engine/core/Clock.h"

namespace Ruvan {

STONETOWER_COMPONENT(RPressableButton, c) {
    (void)c;
}

void RPressableButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    _pressing = true;
    _pressTS = engine::Time::GetTime();
}

void RPressableButton::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    EndPress();
}

void RPressableButton::OnPointerExit(engine::PointerEventData& /*eventData*/) {
    EndPress();
}

bool RPressableButton::HeldLongEnough() const {
    return engine::Time::GetTime() - _pressTS >= PressDelay;
}

void RPressableButton::Update() {
    if (_pressing && HeldLongEnough()) onPress_.Invoke();
}

void RPressableButton::EndPress() {
    // Clearing the flag afterwards means a lift that follows an exit finds no press and raises no
    // second end event.
    if (_pressing && HeldLongEnough()) onPressEnd_.Invoke();
    _pressing = false;
}

}  // namespace Ruvan
