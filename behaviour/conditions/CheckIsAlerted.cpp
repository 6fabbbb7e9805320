/*
 * Puts the unit's own alert state to the behaviour tree as a condition, keeping no state here.
 */
#include "behaviour/conditions/CheckIsAlerted.h"

#include "engine/bt/TaskRegistry.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckIsAlerted::GetLabel() const {
    return "IsAlert";
}

bool CheckIsAlerted::Check(RNPC& unit) {
    return unit.GetIsAlert();
}

STONETOWER_TASK(CheckIsAlerted, /*t*/) {}

}  // namespace Ruvan
