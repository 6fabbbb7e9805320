/*
 * Turns pointer events and the interactable setting into one of four states and tints the target
 * graphic to match. Pointer handlers and setters store their change and then reapply the tint. It
 * is also reapplied in every LateUpdate, which picks up changes in the canvas groups above that
 * send no event here.
 */
#include "engine/ui/Selectable.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A target that is already set is kept; otherwise the graphic on the same object is used.
void Selectable::Awake() {
    if (IsNull(targetGraphic_)) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Both flags are dropped so that a control disabled in mid-press does not come back pressed or
    // highlighted.
    pointerInside_ = false;
    pointerDown_ = false;
    ApplyTransition();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectiveInteractable(GetObject());
}

void Selectable::SetTransition(Transition transition) {
    transition_ = transition;
    // With no transition ApplyTransition returns early, so the last tint would stay on the graphic
    // unless it is reset here.
    if (Graphic* g = targetGraphic_.Get(); g != nullptr && transition_ == Transition::None)
        g->SetTint(kWhite);
    ApplyTransition();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    ApplyTransition();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The old graphic goes back to white before it is let go, as nothing here would reach it
    // afterwards.
    if (Graphic* old = targetGraphic_.Get(); old != nullptr) old->SetTint(kWhite);
    targetGraphic_ = graphic;
    ApplyTransition();
}

// The order is the priority: disabled hides a press, and a press hides the highlight. A press also
// outlasts the pointer leaving, since leaving clears only the inside flag.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyTransition() {
    Graphic* g = targetGraphic_.Get();
    if (g == nullptr || transition_ != Transition::ColorTint) return;
    Color c = colors_.normalColor;
    switch (IsActiveAndEnabled() ? CurrentState() : State::Normal) {
        case State::Normal:
            break;
        case State::Highlighted:
            c = colors_.highlightedColor;
            break;
        case State::Pressed:
            c = colors_.pressedColor;
            break;
        case State::Disabled:
            c = colors_.disabledColor;
            break;
    }
    g->SetTint(c * colors_.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData& /*data*/) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& /*data*/) {
    // Cleared even when not interactable, so a control switched off during a press does not stay
    // pressed.
    pointerDown_ = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData& /*data*/) {
    // Recorded even when not interactable, so the highlight appears once the control becomes
    // usable under a resting pointer.
    pointerInside_ = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData& /*data*/) {
    pointerInside_ = false;
    ApplyTransition();
}

STONETOWER_COMPONENT(Selectable, c) {
    c.Property("interactable", &Selectable::GetInteractable, &Selectable::SetInteractable)
        .Property("transition", &Selectable::GetTransition, &Selectable::SetTransition)
        .Field("targetGraphic", &Selectable::targetGraphic_);
}

}  // namespace engine
