/*
 * Compares the unit's current HP, as an amount and not a share of its maximum, with the parameter,
 * passing a fixed tolerance to the comparison.
 */
#include "behaviour/compare/CheckHP.h"

#include "engine/bt/TaskRegistry.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckHP::GetLabel() const {
    return "HP" + std::string(engine::CompareLabel(checkType)) + value.ToString();
}

bool CheckHP::Check(RNPC& unit) {
    return engine::Compare(unit.GetHP(), checkType, value.GetValue(), kTolerance);
}

STONETOWER_TASK(CheckHP, t) {
    t.Param("checkType", &CheckHP::checkType).Param("value", &CheckHP::value);
}

}  // namespace Ruvan
