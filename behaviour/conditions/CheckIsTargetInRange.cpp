/*
 * Measures the distance to the target the unit already has; no search is made and the target stays
 * as it is.
 */
#include "behaviour/conditions/CheckIsTargetInRange.h"

#include "behaviour/base/TaskAgent.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckIsTargetInRange::GetLabel() const {
    return "TargetInRange";
}

std::string CheckIsTargetInRange::CheckAgent() const {
    return TaskAgent::NeedReach(*this);
}

bool CheckIsTargetInRange::Check(RNPC& unit) {
    const RUnit* target = unit.GetTarget();
    if (target == nullptr || target->unitState.isDead) return false;
    // The margin asks the unit to come a little closer than its full reach: with a reach of 2, a
    // surface 1.95 away fails and 1.85 passes.
    return TaskAgent::SurfaceDistance(unit.GetObject().GetTransform().GetPosition(), *target) <
           TaskAgent::Reach(unit) - kReachMargin;
}

STONETOWER_TASK(CheckIsTargetInRange, /*t*/) {}

}  // namespace Ruvan
