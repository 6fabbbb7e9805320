#include "behaviour/conditions/CheckIsWeaponInSign.h"

#include "behaviour/base/TaskAgent.h"
#include "engine/bt/TaskRegistry.h"
#include "items/drops/DropWeaponManager.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckIsWeaponInSign::GetLabel() const {
    return "IsSeeWeapon";
}

std::string CheckIsWeaponInSign::CheckAgent() const {
    return TaskAgent::NeedWeapon(*this);
}

bool CheckIsWeaponInSign::Check(RNPC& unit) {
    // The unit's own flag first: most units are armed, and it is on a line the tick reads anyway.
    if (!unit.IsEmptyHanded() || unit.unitState.isDead || !unit.IsOnGround()) return false;
    return DropWeaponManager::FindWeapon(unit) != nullptr;
}

STONETOWER_TASK(CheckIsWeaponInSign, /*t*/) {}

}  // namespace Ruvan
