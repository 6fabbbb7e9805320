#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*data*/) {
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

}  // namespace engine
