#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"

namespace engine {

class SpriteRenderer;

// Tweens of a sprite renderer's colour; the renderer is their target.
class SpriteTweens {
  public:
    static Tween Color(SpriteRenderer& sprite, const engine::Color& end, float duration);
    // Only the alpha changes.
    static Tween Fade(SpriteRenderer& sprite, float endAlpha, float duration);
};

}  // namespace engine
