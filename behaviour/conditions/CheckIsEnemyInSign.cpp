/*
 * Runs the same search as CheckIsEnemyInRange, but with the unit's sight as the range, so the
 * weapon's reach plays no part.
 */
#include "behaviour/conditions/CheckIsEnemyInSign.h"

#include "engine/bt/TaskRegistry.h"
#include "npcs/base/RNPC.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

std::string CheckIsEnemyInSign::GetLabel() const {
    return "IsEnmeyInSign";
}

bool CheckIsEnemyInSign::Check(RNPC& unit) {
    return RUnitManager::IsEnemyInRange(unit, unit.sight);
}

STONETOWER_TASK(CheckIsEnemyInSign, /*t*/) {}

}  // namespace Ruvan
