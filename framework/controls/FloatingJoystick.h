#pragma once

#include "framework/controls/Joystick.h"

namespace Ruvan {

// A joystick whose base is shown under the finger while it is down and hidden otherwise.
class FloatingJoystick : public Joystick {
  public:
    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};

}  // namespace Ruvan
