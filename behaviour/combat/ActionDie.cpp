/*
 * Calls the unit's Die and reports success within the same start step.
 */
#include "behaviour/combat/ActionDie.h"

#include "engine/bt/TaskRegistry.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

void ActionDie::Start(RNPC& unit) {
    unit.Die();
    EndAction(true);
}

STONETOWER_TASK(ActionDie, /*t*/) {}

}  // namespace Ruvan
