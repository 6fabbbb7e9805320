/*
 * Steers the unit toward +z on each tick and removes it once it is past the escape line; the start
 * call does nothing, so movement begins with the first tick.
 */
#include "behaviour/movement/ActionEscape.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

void ActionEscape::Start(RNPC& /*unit*/) {}

void ActionEscape::Tick(RNPC& unit) {
    TaskMotion::StartWalking(unit, TaskMotion::kFastWalkFade);
    const engine::Vector3 forward =
        TaskMotion::SmoothFacing(unit, engine::kForward, refVec, TaskMotion::kSteerSmoothTime);
    // Passing true picks the alerted speed whether or not the unit is alerted.
    const float speed = TaskMotion::ChooseSpeed(unit, true);
    unit.SetVelocity(forward * speed);
    TaskMotion::SetAnimSpeed(unit, speed);
    if (unit.GetObject().GetTransform().GetPosition().z > kEscapeZ) {
        unit.MarkDespawn();
        EndAction(true);
    }
}

STONETOWER_TASK(ActionEscape, /*t*/) {}

}  // namespace Ruvan
