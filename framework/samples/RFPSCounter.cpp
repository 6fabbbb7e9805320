#include "framework/samples/RFPSCounter.h"

#include "engine/content/ComponentRegistry.h"

namespace Ruvan {

// Scenes may carry the overlay's settings; it draws and counts nothing.
STONETOWER_COMPONENT(RFPSCounter, c) {
    c.Field("updateColor", &RFPSCounter::updateColor)
        .Field("allowDrag", &RFPSCounter::allowDrag)
        .Field("frequency", &RFPSCounter::frequency)
        .Field("nbDecimal", &RFPSCounter::nbDecimal)
        .Field("color", &RFPSCounter::color)
        .Field("sFPS", &RFPSCounter::sFPS)
        .Field("style", &RFPSCounter::style);
}

}  // namespace Ruvan
