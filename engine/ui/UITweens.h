#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// Tweens of UI components. Each one's target is the component itself, so Tweens::Kill(component)
// stops them and a destroyed component ends them untouched.
class UITweens {
  public:
    // The graphic's colour alpha.
    static Tween Fade(Graphic& graphic, float end, float duration);
    static Tween Fade(CanvasGroup& group, float end, float duration);
    static Tween ColorTo(Graphic& graphic, const Color& end, float duration);
    static Tween AnchorPos(RectTransform& rect, Vector2 end, float duration);
    static Tween AnchorPosY(RectTransform& rect, float end, float duration);
    static Tween SizeDelta(RectTransform& rect, Vector2 end, float duration);
};

}  // namespace engine
