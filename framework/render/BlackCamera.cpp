/*
 * Keeps the image found on the component's object in static state, so code without the component
 * can set the black cover's alpha. Awake stores the image first and then makes it opaque, as
 * CameraColor does nothing while there is no image.
 */
#include "framework/render/BlackCamera.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

// Process-long: the cover is made once, with the game's scene.
struct State {
    engine::Ref<engine::Image> SelfImage;
};
RManagerState<State> state("BlackCamera");

}  // namespace

STONETOWER_COMPONENT(BlackCamera, c) {
    (void)c;
}

engine::Ref<engine::Image>& BlackCamera::SelfImage() {
    return state->SelfImage;
}

void BlackCamera::CameraColor(float a) {
    if (engine::IsNull(state->SelfImage)) return;
    state->SelfImage->SetColor(engine::Color(0.0f, 0.0f, 0.0f, a));
}

void BlackCamera::Awake() {
    state->SelfImage = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    CameraColor(1.0f);
}

}  // namespace Ruvan
