#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/controls/DynamicJoystick.h"

namespace Ruvan {

// The player's control settings, from the preferences "controlMode" (0 coordinate following,
// 1 floating joystick, 2 fixed joystick), "aimingMode" (0 auto-aim) and "sensitivity", and the
// showing, hiding and fading in of the on-screen joystick. One per scene: a later one destroys
// its own object.
class ControlManager : public engine::Component {
  public:
    static constexpr const char* kControlModeKey = "controlMode";
    static constexpr const char* kAimingModeKey = "aimingMode";
    static constexpr const char* kSensitivityKey = "sensitivity";
    static constexpr int kDefaultControlMode = 2;
    static constexpr int kDefaultSensitivity = 4;
    static constexpr float kMovableThreshold = 1.2f;
    static constexpr float kFixedThreshold = 99999.0f;

    engine::Ref<DynamicJoystick> Joystick;  // set in the scene
    bool IsJoystick = false;
    bool IsAutoAim = true;
    int Sensitivity = 0;

    static ControlManager* Instance();

    void Awake() override;

    void SetJoystickMovable(bool movable);
    bool IsJoystickMovable() const;
    void ShowJoystick();
    void HideJoystick();
    // Base, handle and arrow fade in over 1 s after `delay` seconds (to alphas 1, 0.6 and 0.85).
    void JoystickFadeIn(float delay);

  private:
    bool JoystickActive() const;
};

}  // namespace Ruvan
