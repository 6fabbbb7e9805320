/*
 * Turns the unit one smoothed step toward its alert point. Start does nothing and does not end the
 * action, so the turn and the success both come from Tick.
 */
#include "behaviour/stance/ActionLookAtTarget.h"

#include "behaviour/base/TaskAgent.h"
#include "behaviour/base/TaskMotion.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

void ActionLookAtTarget::Start(RNPC& /*unit*/) {}

void ActionLookAtTarget::Tick(RNPC& unit) {
    // Without an alert the facing stays as it is and the task still succeeds.
    if (unit.GetIsAlert()) {
        const engine::Vector3 dir =
            TaskAgent::FlatDirection(unit.GetObject().GetTransform().GetPosition(), unit.GetAlertPos());
        TaskMotion::SmoothFacing(unit, dir, refVec, TaskMotion::kSteerSmoothTime);
    }
    EndAction(true);
}

STONETOWER_TASK(ActionLookAtTarget, /*t*/) {}

}  // namespace Ruvan
