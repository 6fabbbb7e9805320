/*
 * Reads the stored control settings once when the component wakes and applies them to the
 * joystick. The control mode decides whether the joystick is shown and, through its move
 * threshold, whether its base follows the finger. Showing and hiding work on the joystick's
 * object, and each showing ends in a fade that starts from transparent images.
 */
#include "framework/controls/ControlManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

// Process-long: the scene's first control manager, while it lives.
struct State {
    engine::Ref<ControlManager> _instance;
};
RManagerState<State> state("ControlManager");

}  // namespace

ControlManager* ControlManager::Instance() {
    return state->_instance.Get();
}

STONETOWER_COMPONENT(ControlManager, c) {
    c.Field("Joystick", &ControlManager::Joystick);
}

void ControlManager::Awake() {
    if (!engine::IsNull(state->_instance) && state->_instance.Get() != this) {
        // The scene's first control manager stays; this one goes at the end of the frame.
        engine::Destroy(&GetObject());
    } else {
        state->_instance = engine::Ref<ControlManager>(this);
    }
    // Defaults are written only for absent keys, so a player's stored choice stays. The aiming
    // mode is not written; its absence reads as 0, which is auto-aim.
    if (!engine::Preferences::HasKey(kControlModeKey))
        engine::Preferences::SetInt(kControlModeKey, kDefaultControlMode);
    if (!engine::Preferences::HasKey(kSensitivityKey))
        engine::Preferences::SetInt(kSensitivityKey, kDefaultSensitivity);
    const int mode = engine::Preferences::GetInt(kControlModeKey);
    const int aiming = engine::Preferences::GetInt(kAimingModeKey, 0);
    const int sensitivity = engine::Preferences::GetInt(kSensitivityKey);

    IsJoystick = mode > 0;
    // The default mode 2 passes false and gets the threshold 99999; mode 1 passes true and gets
    // 1.2; mode 0 skips this and hides the joystick below.
    if (IsJoystick) SetJoystickMovable(mode == 1);
    IsAutoAim = aiming == 0;
    Sensitivity = sensitivity;
    if (IsJoystick) {
        JoystickFadeIn(1.5f);
    } else {
        HideJoystick();
    }
    // The hero is steered with one finger.
    engine::Input::SetMultiTouchEnabled(false);
}

void ControlManager::SetJoystickMovable(bool movable) {
    if (Joystick) Joystick->SetMoveThreshold(movable ? kMovableThreshold : kFixedThreshold);
}

bool ControlManager::IsJoystickMovable() const {
    // No flag is kept for this: 5 lies between the two thresholds, 1.2 and 99999, so the answer is
    // read back from the joystick. A new threshold for either mode must stay on its side of 5.
    return Joystick && Joystick->GetMoveThreshold() < 5.0f;
}

bool ControlManager::JoystickActive() const {
    return Joystick && Joystick->GetObject().ActiveInHierarchy();
}

void ControlManager::ShowJoystick() {
    // Leaving early when it is already shown keeps a repeated call from restarting the fade.
    if (!Joystick || JoystickActive()) return;
    Joystick->GetObject().SetActive(true);
    JoystickFadeIn(0.2f);
}

void ControlManager::HideJoystick() {
    if (JoystickActive()) Joystick->GetObject().SetActive(false);
}

void ControlManager::JoystickFadeIn(float delay) {
    // Nothing fades on an inactive joystick, which is why ShowJoystick activates the object before
    // it calls this.
    if (!JoystickActive()) return;
    struct Fade {
        engine::Image* image;
        bool white;
        float alpha;
    };
    const Fade fades[] = {{Joystick->GetBackgroundImage(), true, 1.0f},
                          {Joystick->GetHandleImage(), true, 0.6f},
                          {Joystick->GetArrowImage(), false, 0.85f}};
    for (const Fade& f : fades) {
        if (f.image == nullptr) continue;
        // Base and handle restart from white, while the arrow keeps its own tint and loses only
        // its alpha. Zero alpha is set at once, so the images stay invisible through the delay.
        engine::Color start = f.white ? engine::kWhite : f.image->GetColor();
        start.a = 0.0f;
        f.image->SetColor(start);
        // A fade left from an earlier call would otherwise go on changing the same image's alpha
        // beside the new one.
        engine::Tweens::Kill(f.image);
    }
    for (const Fade& f : fades)
        if (f.image != nullptr) engine::UITweens::Fade(*f.image, f.alpha, 1.0f).SetDelay(delay);
}

}  // namespace Ruvan
