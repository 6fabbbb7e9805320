/*
 * Smooths the facing one step toward the side's forward direction and succeeds at once. A full
 * turn takes repeated starts, with refVec carrying the turning velocity between them.
 */
#include "behaviour/stance/ActionLookForward.h"

#include "behaviour/base/TaskAgent.h"
#include "behaviour/base/TaskMotion.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

void ActionLookForward::Start(RNPC& unit) {
    TaskMotion::SmoothFacing(unit, TaskAgent::SideForward(unit), refVec, TaskMotion::kSteerSmoothTime);
    EndAction(true);
}

STONETOWER_TASK(ActionLookForward, /*t*/) {}

}  // namespace Ruvan
