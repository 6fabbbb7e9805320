/*
 * Reads the unit's surprised flag without clearing it, unlike CheckHitFlag, so checking does not
 * use it up.
 */
#include "behaviour/conditions/CheckIsSurprised.h"

#include "engine/bt/TaskRegistry.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckIsSurprised::GetLabel() const {
    return "IsSurprised";
}

bool CheckIsSurprised::Check(RNPC& unit) {
    return unit.surprised;
}

STONETOWER_TASK(CheckIsSurprised, /*t*/) {}

}  // namespace Ruvan
