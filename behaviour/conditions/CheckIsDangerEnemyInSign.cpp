/*
 * Searches through the unit manager with the unit's sight as the range; since a success moves the
 * alert point, its place among other conditions matters.
 */
#include "behaviour/conditions/CheckIsDangerEnemyInSign.h"

#include "engine/bt/TaskRegistry.h"
#include "npcs/base/RNPC.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

std::string CheckIsDangerEnemyInSign::GetLabel() const {
    return "IsEnmeyInSign";
}

bool CheckIsDangerEnemyInSign::Check(RNPC& unit) {
    return RUnitManager::IsDangerEnemyInRange(unit, unit.sight);
}

STONETOWER_TASK(CheckIsDangerEnemyInSign, /*t*/) {}

}  // namespace Ruvan
