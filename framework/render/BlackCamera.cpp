#include "framework/render/BlackCamera.h"

#include "engine/content/ComponentRegistry.h"

namespace Ruvan {

STONETOWER_COMPONENT(BlackCamera, c) {
    (void)c;
}

void BlackCamera::CameraColor(float a) {
    if (engine::IsNull(SelfImage)) return;
    SelfImage->SetColor(engine::Color(0.0f, 0.0f, 0.0f, a));
}

void BlackCamera::Awake() {
    SelfImage = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    CameraColor(1.0f);
}

}  // namespace Ruvan
