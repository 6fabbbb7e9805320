/*
 * Registers the off-screen arrow's component so that its template can set image.
 */
#include "screens/canvases/UnitIndicator.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace Ruvan {

STONETOWER_COMPONENT(UnitIndicator, c) {
    c.Field("image", &UnitIndicator::image);
}

}  // namespace Ruvan
