/*
 * Animates a sprite renderer's size by giving the tween library a getter and a setter for it.
 */
#include "framework/render/RTweenUtils.h"

#include "engine/tween/Tweens.h"

namespace Ruvan {

engine::Tween RTweenUtils::DOScale(engine::SpriteRenderer* sprite, const engine::Vector2& endValue,
                                   float duration) {
    if (sprite == nullptr) return {};
    // Both lambdas keep the raw pointer, so the null test has to come before them.
    return engine::Tweens::To<engine::Vector2>(
        sprite, [sprite] { return sprite->GetSize(); },
        [sprite](const engine::Vector2& s) { sprite->SetSize(s); }, endValue, duration);
}

}  // namespace Ruvan
