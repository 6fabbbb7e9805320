/*
 * Makes the running pace available to trees, with unitRadius as its parameter.
 */
#include "behaviour/random/ActionRandomRun.h"

#include "engine/bt/TaskRegistry.h"

namespace Ruvan {

STONETOWER_TASK(ActionRandomRun, t) {
    t.Param("unitRadius", &ActionRandomRun::unitRadius);
}

}  // namespace Ruvan
