#include "items/drops/RDropItem.h"

#include "engine/content/ComponentRegistry.h"

namespace Ruvan {

STONETOWER_COMPONENT(RDropItem, c) {
    c.Field("isCoin", &RDropItem::isCoin);
}

}  // namespace Ruvan
