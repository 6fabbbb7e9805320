/*
 * Plays the splash as a single tween sequence: logo and notice fade in and out together, the mask
 * clears, and the last step loads the game scene. Nothing waits for input.
 */
#include "screens/scenes/SplashScene.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UITweens.h"
#include "screens/scenes/SceneFades.h"

namespace Ruvan {

void SplashScene::Start() {
    engine::Runtime::Current().GetClock().targetFrameRate = 60;
    engine::Sequence sequence = engine::Tweens::NewSequence();
    SceneFades::AppendLogoFades(sequence, ruvanLogo.Get(), textWellplay.Get());
    SceneFades::AppendMaskFade(sequence, splashMask.Get());
    // As the last step it runs after 2.5 s of logo and 0.5 s of mask, at 3 s, even when the images
    // are missing.
    sequence.AppendCallback([] { engine::Runtime::Current().Scenes().LoadSceneAsync(kNextScene); });
}

STONETOWER_COMPONENT(SplashScene, c) {
    c.Field("splashMask", &SplashScene::splashMask)
        .Field("ruvanLogo", &SplashScene::ruvanLogo)
        .Field("textWellplay", &SplashScene::textWellplay);
}

}  // namespace Ruvan
