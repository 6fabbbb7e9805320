/*
 * Builds colour tweens from a getter and setter that hold the renderer by reference, so it must
 * exist whenever they run.
 */
#include "engine/tween/SpriteTweens.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween SpriteTweens::Color(SpriteRenderer& s, const engine::Color& end, float duration) {
    return Tweens::To<engine::Color>(
        s, [&s] { return s.GetColor(); }, [&s](const engine::Color& c) { s.SetColor(c); }, end, duration);
}

Tween SpriteTweens::Fade(SpriteRenderer& s, float endAlpha, float duration) {
    return Tweens::To<float>(
        s, [&s] { return s.GetColor().a; },
        [&s](const float& a) {
            // Reading the current colour first preserves red, green and blue changes made during
            // the fade.
            engine::Color c = s.GetColor();
            c.a = a;
            s.SetColor(c);
        },
        endAlpha, duration);
}

}  // namespace engine
