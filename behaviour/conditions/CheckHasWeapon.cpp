/*
 * Tests only the weapon pointer, so a unit holding a weapon object, even a placeholder, fails the
 * condition.
 */
#include "behaviour/conditions/CheckHasWeapon.h"

#include "engine/bt/TaskRegistry.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckHasWeapon::GetLabel() const {
    return "No weapon";
}

bool CheckHasWeapon::Check(RNPC& unit) {
    return unit.weapon == nullptr;
}

STONETOWER_TASK(CheckHasWeapon, /*t*/) {}

}  // namespace Ruvan
