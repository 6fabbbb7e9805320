/*
 * Asks the drop manager a question that takes no unit, so the asking unit's position and state
 * have no bearing on the answer.
 */
#include "behaviour/conditions/CheckItemOnGround.h"

#include "engine/bt/TaskRegistry.h"
#include "items/drops/DropItemManager.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckItemOnGround::GetLabel() const {
    return "Item Available";
}

bool CheckItemOnGround::Check(RNPC& unit) {
    (void)unit;
    return DropItemManager::ItemOnGround();
}

STONETOWER_TASK(CheckItemOnGround, /*t*/) {}

}  // namespace Ruvan
