/*
 * Sends pointer clicks and direct presses through one check, so listeners run only while the
 * button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/content/ComponentRegistry.h"
namespace engine {

void Button::OnPointerClick(PointerEventData& /*data*/) {
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

STONETOWER_COMPONENT(Button, c) {
    c.Base<Selectable>();
}

}  // namespace engine
