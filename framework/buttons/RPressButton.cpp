/*
 * Turns a held press into repeated events by a coroutine that a press starts and a lift stops,
 * while Timer and isFirst carry the count between frames.
 */
#include "framework/buttons/RPressButton.h"

#include "engine/core/Clock.h"

namespace Ruvan {

STONETOWER_COMPONENT(RPressButton, c) {
    c.Field("FirstActiveTime", &RPressButton::FirstActiveTime)
        .Field("LoopActiveTime", &RPressButton::LoopActiveTime);
}

void RPressButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    // One hold at a time: a second finger must not leave a step running after the lift.
    StopHolding();
    _holdStep = StartCoroutine(HoldStep());
}

void RPressButton::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    StopHolding();
    Timer = 0.0f;
    // Brings back the longer first wait for the next press.
    isFirst = true;
}

void RPressButton::StopHolding() {
    if (_holdStep != 0) StopCoroutine(_holdStep);
    _holdStep = 0;
}

engine::Routine RPressButton::HoldStep() {
    while (true) {
        Timer += engine::Time::DeltaTime();
        if (isFirst) {
            if (Timer > FirstActiveTime) {
                isFirst = false;
                HoldEvent.Invoke();
                Timer = 0.0f;
            }
        } else if (Timer > LoopActiveTime) {
            HoldEvent.Invoke();
            // The excess over the interval is dropped: at 0.016 s a frame, an interval of 0.02 s
            // fires every second frame, at 0.032 s.
            Timer = 0.0f;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace Ruvan
