/*
 * Supplies HopTask with the level direction to the alert point, worked out afresh on each Wanted
 * call.
 */
#include "behaviour/flight/ActionJumpToAlertPos.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"

namespace Ruvan {

void ActionJumpToAlertPos::Begin(Jumper& unit) {
    TaskMotion::SetMoveType(unit, RUnitState::MoveType::Pursuit);
}

engine::Vector3 ActionJumpToAlertPos::Wanted(Jumper& unit) {
    engine::Vector3 to = unit.GetAlertPos() - unit.GetTransform().GetPosition();
    // Height is dropped before normalizing, so a raised point does not shorten the level part.
    to.y = 0.0f;
    to = engine::SafeNormalize(to);
    // While the avoid timer runs, CheckDir is not asked again.
    if (unit.avoidTimer > 0.0f || unit.CheckDir(to)) return unit.avoidDir;
    return to;
}

STONETOWER_TASK(ActionJumpToAlertPos, /*t*/) {}

}  // namespace Ruvan
