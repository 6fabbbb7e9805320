/*
 * Builds the shared fades of the menu-like scenes. The two Append methods add steps to a sequence
 * the caller owns, one after the other, so the order of the calls is the order on screen.
 * PlayEnterFade instead starts its tweens on its own and returns at once, leaving the caller to
 * time what follows.
 */
#include "screens/scenes/SceneFades.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace Ruvan {

void SceneFades::AppendLogoFades(engine::Sequence& sequence, engine::Graphic* logo, engine::Graphic* notice) {
    // A missing graphic still takes its time, so the scene's timing holds.
    if (logo != nullptr) {
        sequence.Append(engine::UITweens::Fade(*logo, 1.0f, kFadeInSeconds));
    } else {
        sequence.AppendInterval(kFadeInSeconds);
    }
    // Join starts together with the step appended last, so the notice runs alongside the logo's
    // fade, or alongside the empty interval if there is no logo.
    if (notice != nullptr) sequence.Join(engine::UITweens::Fade(*notice, 1.0f, kFadeInSeconds));
    // The hold spans 0.5 s to 1.5 s of this part, and the fade out then runs to 2.5 s.
    sequence.AppendInterval(kHoldSeconds);
    if (logo != nullptr) {
        sequence.Append(engine::UITweens::Fade(*logo, 0.0f, kFadeOutSeconds).SetEase(engine::Ease::OutSine));
    } else {
        sequence.AppendInterval(kFadeOutSeconds);
    }
    if (notice != nullptr)
        sequence.Join(engine::UITweens::Fade(*notice, 0.0f, kFadeOutSeconds).SetEase(engine::Ease::OutSine));
}

void SceneFades::AppendMaskFade(engine::Sequence& sequence, engine::Image* mask) {
    if (mask != nullptr) {
        sequence.Append(engine::UITweens::Fade(*mask, 0.0f, kMaskSeconds));
    } else {
        // Keeps later steps, such as a scene load, at the same time with or without a mask.
        sequence.AppendInterval(kMaskSeconds);
    }
}

void SceneFades::PlayEnterFade(engine::Image* mask) {
    if (engine::Camera* camera = engine::Camera::Main(); camera != nullptr) {
        // The tween may outlive the camera, so both functions look it up again each time. Once it
        // is gone, the getter gives the end value and the setter does nothing.
        engine::Ref<engine::Camera> ref(camera);
        engine::Tweens::To<float>(
            *camera, [ref] { return ref.Get() != nullptr ? ref.Get()->fieldOfView : kEnterFieldOfView; },
            [ref](const float& fov) {
                if (engine::Camera* c = ref.Get(); c != nullptr) c->fieldOfView = fov;
            },
            kEnterFieldOfView, kEnterSeconds);
    }
    if (mask != nullptr) {
        // An inactive cover would not be seen, so it is switched on before its colour starts to
        // change.
        mask->GetObject().SetActive(true);
        engine::UITweens::ColorTo(*mask, engine::Color{0.0f, 0.0f, 0.0f, 1.0f}, kEnterSeconds);
    }
}

}  // namespace Ruvan
