/*
 * Passes each drag of a handle to the callback set on it, and drops it while none is set.
 */
#include "framework/buttons/MinMaxSliderHandle.h"

namespace Ruvan {

STONETOWER_COMPONENT(MinMaxSliderHandle, c) {
    (void)c;
}

void MinMaxSliderHandle::OnDrag(engine::PointerEventData& data) {
    if (valueChanged) valueChanged(data);
}

}  // namespace Ruvan
