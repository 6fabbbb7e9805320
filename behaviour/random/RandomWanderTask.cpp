/*
 * Holds the stepping shared by the wander tasks: OnInit draws a target point, and each start
 * steers one step toward it and succeeds at once. The target and the smoothing velocity live in
 * the task, so the walk continues from start to start.
 */
#include "behaviour/random/RandomWanderTask.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"
#include "units/arena/MapBoundary.h"

namespace Ruvan {

std::string RandomWanderTask::OnInit() {
    // The draw uses unitRadius, so a value set after this affects only later draws.
    _targetPos = MapBoundary::RandomUnitPosition(unitRadius);
    return NPCActionTask::OnInit();
}

void RandomWanderTask::Start(RNPC& unit) {
    if (pace_ == Pace::Move) {
        unit.unitState.isInWalking = true;
    } else {
        TaskMotion::SetMoveType(unit, RUnitState::MoveType::Wander);
        TaskMotion::StartWalking(unit, TaskMotion::kWalkFade);
    }
    engine::Vector3 wanted = unit.avoidDir;
    if (unit.avoidTimer <= 0.0f) {
        // The arrival test comes before the direction is worked out, so the step that arrives
        // already heads for the new point.
        if (glm::distance(unit.GetObject().GetTransform().GetPosition(), _targetPos) < kArriveDistance)
            _targetPos = MapBoundary::RandomUnitPosition(unitRadius);
        wanted = TaskMotion::WantedDirection(unit, _targetPos);
    }
    const engine::Vector3 forward =
        TaskMotion::SmoothFacing(unit, wanted, _refVec, TaskMotion::kSteerSmoothTime);
    const float speed = TaskMotion::ChooseSpeed(unit, pace_ == Pace::Run);
    unit.SetVelocity(forward * speed);
    // A plain move leaves the clip speed alone, as it started no clip above.
    if (pace_ != Pace::Move) TaskMotion::SetAnimSpeed(unit, speed);
    EndAction(true);
}

}  // namespace Ruvan
