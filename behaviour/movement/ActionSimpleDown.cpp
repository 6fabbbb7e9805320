#include "behaviour/movement/ActionSimpleDown.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string ActionSimpleDown::OnInit() {
    refVec = engine::Vector3(0.0f);
    return NPCActionTask::OnInit();
}

void ActionSimpleDown::Start(RNPC& unit) {
    TaskMotion::SetMoveType(unit, RUnitState::MoveType::Marching);
    TaskMotion::StartWalking(unit, TaskMotion::kFastWalkFade);
    const float speed = TaskMotion::ChooseSpeed(unit, unit.GetIsAlert());
    engine::Vector3 wanted = -engine::kForward;
    if (unit.avoidTimer > 0.0f)
        wanted = unit.avoidDir;
    else if (unit.CheckDir(wanted))
        wanted = unit.avoidDir;
    const engine::Vector3 forward =
        TaskMotion::SmoothFacing(unit, wanted, refVec, TaskMotion::kSteerSmoothTime);
    unit.SetVelocity(forward * speed);
    TaskMotion::SetAnimSpeed(unit, speed);
    EndAction(true);
}

STONETOWER_TASK(ActionSimpleDown, /*t*/) {}

}  // namespace Ruvan
