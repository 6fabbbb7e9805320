/*
 * Compares the unit's HP, as a share of its maximum, with a parameter on a scale of 0 to 100.
 */
#include "behaviour/compare/CheckHPPercent.h"

#include "engine/bt/TaskRegistry.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckHPPercent::GetLabel() const {
    return "HP" + std::string(engine::CompareLabel(checkType)) + value.ToString() + "%";
}

bool CheckHPPercent::Check(RNPC& unit) {
    const float max = unit.GetMaxHP();
    // 30 of 120 HP gives 25. A maximum of zero or less counts as 0 percent and avoids the
    // division.
    const float percent = max > 0.0f ? unit.GetHP() / max * 100.0f : 0.0f;
    return engine::Compare(percent, checkType, value.GetValue(), kTolerance);
}

STONETOWER_TASK(CheckHPPercent, t) {
    t.Param("checkType", &CheckHPPercent::checkType).Param("value", &CheckHPPercent::value);
}

}  // namespace Ruvan
