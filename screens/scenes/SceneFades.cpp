#include "screens/scenes/SceneFades.h"

#include "engine/tween/Sequence.h"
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
    if (notice != nullptr) sequence.Join(engine::UITweens::Fade(*notice, 1.0f, kFadeInSeconds));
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
        sequence.AppendInterval(kMaskSeconds);
    }
}

}  // namespace Ruvan
