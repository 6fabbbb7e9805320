#pragma once

#include "engine/core/Math.h"
#include "engine/render/ShaderProperty.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"

namespace engine {

class Material;

// Tweens of a material's properties (the main colour "_Color" unless another is named); the
// material is their target. Tween a renderer's own instance (Renderer::GetMaterial) to change
// that renderer only.
class MaterialTweens {
  public:
    static Tween Color(Material& material, const engine::Color& end, float duration,
                       PropertyKey property = "_Color");
    // Only the alpha of the colour changes.
    static Tween Fade(Material& material, float endAlpha, float duration, PropertyKey property = "_Color");
    static Tween Float(Material& material, PropertyKey property, float end, float duration);
    static Tween Vector(Material& material, PropertyKey property, const Vector4& end, float duration);
};

}  // namespace engine
