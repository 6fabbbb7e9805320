/*
 * Turns a click on a totem cell into a signal carrying the cell's index. Init must run first,
 * since it stores the index and connects the click.
 */
#include "items/totems/TotemSlotButton.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/signals/Signals.h"
#include "framework/signals/TotemSlotSelectedSignal.h"

namespace Ruvan {

void TotemSlotButton::Init(std::int32_t slotIndex) {
    index = slotIndex;
    _button = GetObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get(); button != nullptr) {
        // Cleared before adding, so a second Init does not make one click dispatch twice.
        button->OnClick().Clear();
        button->OnClick().Add(this, &TotemSlotButton::OnItemClick);
    }
}

void TotemSlotButton::OnItemClick() {
    Signals::Get<TotemSlotSelectedSignal>().Dispatch(index);
}

STONETOWER_COMPONENT(TotemSlotButton, c) {
    c.Field("image", &TotemSlotButton::image);
}

}  // namespace Ruvan
