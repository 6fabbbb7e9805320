#pragma once

#include "framework/controls/Joystick.h"

namespace Ruvan {

// The game's joystick. The base jumps under the finger when it comes down and goes back to its
// rest place when it is lifted; in between it follows a finger that goes more than
// `moveThreshold` base radii from its centre (a huge threshold keeps it where the finger landed).
class DynamicJoystick : public Joystick {
  public:
    static constexpr float kRestX = 280.0f;
    static constexpr float kRestY = 220.0f;

    float moveThreshold = 1.0f;  // set in the template; read through the getter

    float GetMoveThreshold() const { return moveThreshold; }
    void SetMoveThreshold(float value);

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

  protected:
    void HandleInput(engine::Vector2 pointerPos, float radius) override;

  private:
    // Anchored at (280, 220), then moved to the middle of the screen's width.
    void ToRestPlace();
};

}  // namespace Ruvan
