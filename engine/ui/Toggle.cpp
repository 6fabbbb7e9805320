/*
 * Keeps an on/off state that a click flips and shows it by enabling or disabling a check graphic.
 * Listeners are called last, so they see the new state already displayed.
 */
#include "engine/ui/Toggle.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    // Setting the same state again raises no event.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged_.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheck();
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowCheck();
}

void Toggle::ShowCheck() {
    if (Graphic* g = graphic_.Get(); g != nullptr) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) {
    // Clicks on a disabled or non-interactable toggle are ignored.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

STONETOWER_COMPONENT(Toggle, c) {
    c.Base<Selectable>()
        .Property("isOn", &Toggle::GetIsOn, &Toggle::SetIsOnWithoutNotify)
        .Field("graphic", &Toggle::graphic_);
}

}  // namespace engine
