/*
 * Searches for a foe through the unit manager, with the weapon's reach from TaskAgent as the
 * range.
 */
#include "behaviour/conditions/CheckIsEnemyInRange.h"

#include "behaviour/base/TaskAgent.h"
#include "engine/bt/TaskRegistry.h"
#include "npcs/base/RNPC.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

std::string CheckIsEnemyInRange::GetLabel() const {
    return "IsEnemyInRange";
}

std::string CheckIsEnemyInRange::CheckAgent() const {
    return TaskAgent::NeedReach(*this);
}

bool CheckIsEnemyInRange::Check(RNPC& unit) {
    // Unlike CheckIsTargetInRange, this looks for a foe and can replace the current target.
    return RUnitManager::IsEnemyInRange(unit, TaskAgent::Reach(unit));
}

STONETOWER_TASK(CheckIsEnemyInRange, /*t*/) {}

}  // namespace Ruvan
