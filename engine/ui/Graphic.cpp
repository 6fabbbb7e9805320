/*
 * Gives drawn UI elements their rectangle, canvas, final colour and hit test. These are looked up
 * on each call and not cached here, so a change of parent needs no update.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Graphic::Awake() {
    // Called for its effect: it adds the rectangle when the object has none.
    RectTransform::Of(GetObject());
}

RectTransform& Graphic::GetRectTransform() const {
    return *RectTransform::Of(GetObject());
}

Canvas* Graphic::GetCanvas() const {
    return GetObject().GetComponentInParent<Canvas>();
}

bool Graphic::IsDrawn() const {
    return IsActiveAndEnabled() && GetCanvas() != nullptr;
}

Color Graphic::DrawnColor() const {
    // Multiplied channel by channel: alphas of 0.5 in colour, tint and groups give 0.125.
    Color c = color_ * tint_;
    c.a *= CanvasGroup::EffectiveAlpha(GetObject());
    return c;
}

bool Graphic::ContainsScreenPoint(Vector2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint);
}

STONETOWER_COMPONENT(Graphic, c) {
    c.Property("color", &Graphic::GetColor, &Graphic::SetColor)
        .Property("raycastTarget", &Graphic::GetRaycastTarget, &Graphic::SetRaycastTarget);
}

}  // namespace engine
