/*
 * Scrolls a beam's texture along its first axis. Awake keeps the renderer's first material; Update
 * derives the offset from the total time instead of adding to it, so the frame rate does not
 * change the speed.
 */
#include "screens/effects/EffectBeam.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Ruvan {

void EffectBeam::Awake() {
    if (auto* renderer = GetObject().GetComponent<engine::Renderer>(); renderer != nullptr)
        _material = renderer->GetMaterial(0);
}

void EffectBeam::Update() {
    if (_material != nullptr)
        _material->SetTextureOffset("_MainTex",
                                    engine::Vector2(-engine::Time::GetTime() * scrollSpeed, 0.0f));
}

STONETOWER_COMPONENT(EffectBeam, c) {
    c.Field("scrollSpeed", &EffectBeam::scrollSpeed);
}

}  // namespace Ruvan
