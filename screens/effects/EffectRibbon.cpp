/*
 * Scrolls a ribbon's texture along its second axis, through the material that Awake takes from the
 * renderer. The offset follows from the total time: with scrollSpeed 2 it is (0, -3) after 1.5 s.
 */
#include "screens/effects/EffectRibbon.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Ruvan {

void EffectRibbon::Awake() {
    if (auto* renderer = GetObject().GetComponent<engine::Renderer>(); renderer != nullptr)
        _material = renderer->GetMaterial(0);
}

void EffectRibbon::Update() {
    if (_material != nullptr)
        _material->SetTextureOffset("_MainTex",
                                    engine::Vector2(0.0f, -engine::Time::GetTime() * scrollSpeed));
}

STONETOWER_COMPONENT(EffectRibbon, c) {
    c.Field("scrollSpeed", &EffectRibbon::scrollSpeed);
}

}  // namespace Ruvan
