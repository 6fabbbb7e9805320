/*
 * Judges only the target the unit already has and never searches for another.
 */
#include "behaviour/conditions/CheckIsInKuchiJumpRange.h"

#include "behaviour/base/TaskAgent.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckIsInKuchiJumpRange::GetLabel() const {
    return "IsInKuchiJumpRange";
}

bool CheckIsInKuchiJumpRange::Check(RNPC& unit) {
    const RUnit* target = unit.GetTarget();
    // A dead unit can still be the target, so its flag is tested along with the pointer.
    if (target == nullptr || target->unitState.isDead) return false;
    const float d = TaskAgent::SurfaceDistance(unit.GetObject().GetTransform().GetPosition(), *target);
    // Both ends are open: 2.1 and 3.9 pass, 2 and 4 fail.
    return d > kMinDistance && d < kMaxDistance;
}

STONETOWER_TASK(CheckIsInKuchiJumpRange, /*t*/) {}

}  // namespace Ruvan
