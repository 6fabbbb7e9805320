/*
 * Compares the unit's z with a fixed line: 9.9 passes, 10 itself does not, and x and height play
 * no part.
 */
#include "behaviour/conditions/CheckIsBelowTheFence.h"

#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckIsBelowTheFence::GetLabel() const {
    return "IsBelowFence";
}

bool CheckIsBelowTheFence::Check(RNPC& unit) {
    return unit.GetObject().GetTransform().GetPosition().z < kFenceZ;
}

STONETOWER_TASK(CheckIsBelowTheFence, /*t*/) {}

}  // namespace Ruvan
