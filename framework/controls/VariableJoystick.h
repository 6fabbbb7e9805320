#pragma once

#include "framework/controls/Joystick.h"

namespace Ruvan {

enum class JoystickType { Fixed = 0, Floating = 1, Dynamic = 2 };

// A joystick that is fixed (its base at the template's place, always shown) or appears under the
// finger; its base never follows the finger.
class VariableJoystick : public Joystick {
  public:
    float moveThreshold = 1.0f;
    JoystickType joystickType = JoystickType::Fixed;

    float GetMoveThreshold() const { return moveThreshold; }
    void SetMoveThreshold(float value);
    JoystickType GetJoystickType() const { return joystickType; }
    void SetMode(JoystickType type);

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

  private:
    engine::Vector2 fixedPosition{0.0f};
};

}  // namespace Ruvan
