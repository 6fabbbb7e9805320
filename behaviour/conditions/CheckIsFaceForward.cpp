/*
 * Measures the flat angle between the unit's facing and the direction TaskAgent gives for its
 * side, so height does not count.
 */
#include "behaviour/conditions/CheckIsFaceForward.h"

#include "behaviour/base/TaskAgent.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckIsFaceForward::GetLabel() const {
    return "IsFaceForward";
}

bool CheckIsFaceForward::Check(RNPC& unit) {
    // Strict: 0.9 degrees off passes, 1.0 does not.
    return TaskAgent::FlatAngle(unit.GetObject().GetTransform().GetForward(), TaskAgent::SideForward(unit)) <
           kMaxAngle;
}

STONETOWER_TASK(CheckIsFaceForward, /*t*/) {}

}  // namespace Ruvan
