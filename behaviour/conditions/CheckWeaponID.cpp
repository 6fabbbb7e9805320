/*
 * Matches the item type in the held weapon's data against the id set on the tree node.
 */
#include "behaviour/conditions/CheckWeaponID.h"

#include "behaviour/base/TaskAgent.h"
#include "engine/bt/TaskRegistry.h"
#include "hero/weapons/RWeapon.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckWeaponID::GetLabel() const {
    return "Weapon is " + std::to_string(weaponId);
}

std::string CheckWeaponID::CheckAgent() const {
    return TaskAgent::NeedWeapon(*this);
}

bool CheckWeaponID::Check(RNPC& unit) {
    // The null test comes before the data is read, so a unit without a weapon fails for every id,
    // the default 0 included.
    return unit.weapon != nullptr && unit.weapon->data.RItemType == weaponId;
}

STONETOWER_TASK(CheckWeaponID, t) {
    t.Param("weaponId", &CheckWeaponID::weaponId);
}

}  // namespace Ruvan
