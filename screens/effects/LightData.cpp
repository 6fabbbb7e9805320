/*
 * Registers the light marker and exposes its range, intensity and colour as loadable fields.
 */
#include "screens/effects/LightData.h"

#include "engine/content/ComponentRegistry.h"

namespace Ruvan {

STONETOWER_COMPONENT(LightData, c) {
    c.Field("range", &LightData::range)
        .Field("intensity", &LightData::intensity)
        .Field("color", &LightData::color);
}

}  // namespace Ruvan
