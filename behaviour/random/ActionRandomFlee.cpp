/*
 * Start draws one target point and resets the timer, then Tick moves the unit toward that point
 * until one of its end conditions holds. The point is not drawn again during a run.
 */
#include "behaviour/random/ActionRandomFlee.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"
#include "units/arena/MapBoundary.h"

namespace Ruvan {

void ActionRandomFlee::Start(RNPC& unit) {
    TaskMotion::SetMoveType(unit, RUnitState::MoveType::Flee);
    TaskMotion::StartWalking(unit, TaskMotion::kWalkFade);
    const engine::Vector3 at = unit.GetObject().GetTransform().GetPosition();
    // unitRadius counts only in the draw without an alert.
    _targetPos = unit.GetIsAlert() ? MapBoundary::RandomFarPosition(at, unit.GetAlertPos())
                                   : MapBoundary::RandomUnitPosition(unitRadius);
    _timer = 0.0f;
}

void ActionRandomFlee::Tick(RNPC& unit) {
    _timer += engine::Time::DeltaTime();
    const engine::Vector3 at = unit.GetObject().GetTransform().GetPosition();
    engine::Vector3 dir = engine::SafeNormalize(_targetPos - at);
    // The end conditions are tested before any steering, and this path sets no velocity, so the
    // one from the previous tick is not cleared here.
    if (_timer > kMaxTime || glm::distance(at, _targetPos) < kArriveDistance ||
        !unit.IsDirectionSafe(dir, kSafeDistance)) {
        EndAction(true);
        return;
    }
    engine::Vector3 wanted = unit.avoidDir;
    if (unit.avoidTimer <= 0.0f) {
        const engine::Vector3 flat{dir.x, 0.0f, dir.z};
        // The check covers the way along the ground, and avoidDir is read only after it reports a
        // block.
        wanted = unit.CheckDirWithAllUnits(flat, kCheckMargin) ? unit.avoidDir : flat;
    }
    TaskMotion::SmoothFacing(unit, wanted, _refVec, TaskMotion::kSteerSmoothTime);
    // Dropping the height without normalising again slows the run when the heights differ: (0.6,
    // 0.8, 0) moves at 0.6 of the speed.
    dir.y = 0.0f;
    const float speed = TaskMotion::ChooseSpeed(unit, true);
    unit.SetVelocity(dir * speed);
    TaskMotion::SetAnimSpeed(unit, speed);
}

STONETOWER_TASK(ActionRandomFlee, t) {
    t.Param("unitRadius", &ActionRandomFlee::unitRadius);
}

}  // namespace Ruvan
