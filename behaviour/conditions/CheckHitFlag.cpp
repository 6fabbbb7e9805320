/*
 * Reads and clears the unit's hit flag in one step; the flag holds no count, so several hits
 * between checks answer as one.
 */
#include "behaviour/conditions/CheckHitFlag.h"

#include "engine/bt/TaskRegistry.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckHitFlag::GetLabel() const {
    return "isHit";
}

bool CheckHitFlag::Check(RNPC& unit) {
    if (!unit.unitState.isBeHit) return false;
    unit.unitState.isBeHit = false;
    return true;
}

STONETOWER_TASK(CheckHitFlag, /*t*/) {}

}  // namespace Ruvan
