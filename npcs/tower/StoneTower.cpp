#include "npcs/tower/StoneTower.h"

#include "engine/content/ComponentRegistry.h"

namespace Ruvan {

STONETOWER_COMPONENT(StoneTower, c) {
    c.Base<RNPC>();
}

}  // namespace Ruvan
