/*
 * Counts the living units of the asking unit's clan by walking the enemy list, then compares the
 * count with the parameter. The count is static so that other conditions can use it with a type
 * filter.
 */
#include "behaviour/compare/CheckFriendNumber.h"

#include "engine/bt/TaskRegistry.h"
#include "npcs/base/RNPC.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

std::string CheckFriendNumber::GetLabel() const {
    return "Friends" + std::string(engine::CompareLabel(checkType)) + number.ToString();
}

int CheckFriendNumber::CountAllies(const RNPC& unit, const int* unitType) {
    int count = 0;
    for (const engine::Ref<RUnit>& ref : RUnitManager::EnemyList()) {
        const RUnit* other = ref.Get();
        // The asking unit is not skipped, so a lone enemy in the list counts 1, and "greater than
        // 1" asks for at least one other.
        if (other == nullptr || other->unitState.isDead || other->clanType != unit.clanType) continue;
        if (unitType != nullptr && other->RUnitType != *unitType) continue;
        ++count;
    }
    return count;
}

bool CheckFriendNumber::Check(RNPC& unit) {
    return engine::Compare(CountAllies(unit, nullptr), checkType, number.GetValue());
}

STONETOWER_TASK(CheckFriendNumber, t) {
    t.Param("checkType", &CheckFriendNumber::checkType).Param("number", &CheckFriendNumber::number);
}

}  // namespace Ruvan
