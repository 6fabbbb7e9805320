/*
 * Turns properties of UI components into tweens by handing Tweens::To the component as target, a
 * getter, a setter, the end value and the duration. The lambdas hold the component by reference,
 * so they may run only while it exists; that is why the component itself is passed as the target.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween UITweens::Fade(Graphic& g, float end, float duration) {
    return Tweens::To<float>(
        g, [&g] { return g.GetAlpha(); }, [&g](const float& a) { g.SetAlpha(a); }, end, duration);
}

Tween UITweens::Fade(CanvasGroup& group, float end, float duration) {
    return Tweens::To<float>(
        group, [&group] { return group.GetAlpha(); }, [&group](const float& a) { group.SetAlpha(a); }, end,
        duration);
}

Tween UITweens::ColorTo(Graphic& g, const Color& end, float duration) {
    return Tweens::To<Color>(
        g, [&g] { return g.GetColor(); }, [&g](const Color& c) { g.SetColor(c); }, end, duration);
}

Tween UITweens::AnchorPos(RectTransform& rect, Vector2 end, float duration) {
    return Tweens::To<Vector2>(
        rect, [&rect] { return rect.GetAnchoredPosition(); },
        [&rect](const Vector2& p) { rect.SetAnchoredPosition(p); }, end, duration);
}

// Tweens y alone. The setter reads x again at each write, so a change made to x while the tween
// runs is kept; a captured x would undo it.
Tween UITweens::AnchorPosY(RectTransform& rect, float end, float duration) {
    return Tweens::To<float>(
        rect, [&rect] { return rect.GetAnchoredPosition().y; },
        [&rect](const float& y) { rect.SetAnchoredPosition(Vector2(rect.GetAnchoredPosition().x, y)); }, end,
        duration);
}

Tween UITweens::SizeDelta(RectTransform& rect, Vector2 end, float duration) {
    return Tweens::To<Vector2>(
        rect, [&rect] { return rect.GetSizeDelta(); }, [&rect](const Vector2& s) { rect.SetSizeDelta(s); },
        end, duration);
}

}  // namespace engine
