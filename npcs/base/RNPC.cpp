#include "npcs/base/RNPC.h"

#include "engine/content/ComponentRegistry.h"

namespace Ruvan {

STONETOWER_COMPONENT(RNPC, c) {
    c.Base<RUnit>();
}

}  // namespace Ruvan
