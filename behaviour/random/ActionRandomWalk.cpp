/*
 * Makes the walking pace available to trees, with unitRadius as its parameter.
 */
#include "behaviour/random/ActionRandomWalk.h"

#include "engine/bt/TaskRegistry.h"

namespace Ruvan {

STONETOWER_TASK(ActionRandomWalk, t) {
    t.Param("unitRadius", &ActionRandomWalk::unitRadius);
}

}  // namespace Ruvan
