#pragma once

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Ruvan {

class RTweenUtils {
  public:
    // Tweens the sprite renderer's drawn size (not the object's scale) from its current value to
    // `endValue`; the renderer is the tween's target. No tween for a null renderer.
    static engine::Tween DOScale(engine::SpriteRenderer* sprite, const engine::Vector2& endValue,
                                 float duration);
};

}  // namespace Ruvan
