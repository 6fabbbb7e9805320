/*
 * Sets up the march, picks a direction, smooths the facing toward it and moves along the smoothed
 * facing, so the unit walks in a curve while it turns.
 */
#include "behaviour/movement/DownArenaStep.h"

#include "behaviour/base/TaskMotion.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

void StepDownArena(RNPC& unit, bool run, engine::Vector3& refVec) {
    TaskMotion::SetMoveType(unit, RUnitState::MoveType::Marching);
    TaskMotion::StartWalking(unit, TaskMotion::kFastWalkFade);
    const float speed = TaskMotion::ChooseSpeed(unit, run);
    engine::Vector3 wanted = -engine::kForward;
    // A detour in progress keeps its direction without a new check. Otherwise CheckDir runs first,
    // and avoidDir is read only after it returns true.
    if (unit.avoidTimer > 0.0f)
        wanted = unit.avoidDir;
    else if (unit.CheckDir(wanted))
        wanted = unit.avoidDir;
    const engine::Vector3 forward =
        TaskMotion::SmoothFacing(unit, wanted, refVec, TaskMotion::kSteerSmoothTime);
    unit.SetVelocity(forward * speed);
    TaskMotion::SetAnimSpeed(unit, speed);
}

}  // namespace Ruvan
