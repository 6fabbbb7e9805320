/*
 * Registers the task with its unitRadius parameter; the stepping is in RandomWanderTask.
 */
#include "behaviour/random/ActionRandomMove.h"

#include "engine/bt/TaskRegistry.h"

namespace Ruvan {

STONETOWER_TASK(ActionRandomMove, t) {
    t.Param("unitRadius", &ActionRandomMove::unitRadius);
}

}  // namespace Ruvan
