/*
 * Searches for a foe through the unit manager, with a range set on the tree node instead of one
 * taken from the unit.
 */
#include "behaviour/conditions/CheckIsInJumpRange.h"

#include "engine/bt/TaskRegistry.h"
#include "npcs/base/RNPC.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

std::string CheckIsInJumpRange::GetLabel() const {
    return "IsEnemyInJumpRange";
}

bool CheckIsInJumpRange::Check(RNPC& unit) {
    return RUnitManager::IsEnemyInRange(unit, distance);
}

STONETOWER_TASK(CheckIsInJumpRange, t) {
    // Stays 0 unless the tree sets it.
    t.Param("distance", &CheckIsInJumpRange::distance);
}

}  // namespace Ruvan
