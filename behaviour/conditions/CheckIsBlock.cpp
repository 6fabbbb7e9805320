/*
 * Hands the question to the unit manager; reach and angle are settled there, so this node has
 * nothing to tune.
 */
#include "behaviour/conditions/CheckIsBlock.h"

#include "engine/bt/TaskRegistry.h"
#include "npcs/base/RNPC.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

std::string CheckIsBlock::GetLabel() const {
    return "isBlocked";
}

bool CheckIsBlock::Check(RNPC& unit) {
    return RUnitManager::IsTargetInfront(unit);
}

STONETOWER_TASK(CheckIsBlock, /*t*/) {}

}  // namespace Ruvan
