/*
 * Steers one step toward the alert point at a speed picked by the alert flag and succeeds in the
 * same call, so repeated starts make up the walk. refVec carries the turn from one start to the
 * next.
 */
#include "behaviour/movement/ActionWalkToAlertPos.h"

#include "behaviour/base/TaskAgent.h"
#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"
#include "npcs/base/RootPlacement.h"

namespace Ruvan {

std::string ActionWalkToAlertPos::GetLabel() const {
    return "Walk To Alert";
}

std::string ActionWalkToAlertPos::CheckAgent() const {
    return TaskAgent::NeedReach(*this);
}

void ActionWalkToAlertPos::Start(RNPC& unit) {
    TaskMotion::SetMoveType(unit, RUnitState::MoveType::Pursuit);
    TaskMotion::StartWalking(unit, TaskMotion::kWalkFade);
    const float speed = TaskMotion::ChooseSpeed(unit, unit.GetIsAlert());
    TaskMotion::SteerToward(unit, unit.GetAlertPos(), refVec, speed);
    // The speed is already chosen when the alert ends here, so the arriving step still moves and
    // animates at the alerted pace.
    if (glm::distance(unit.GetAlertPos(), RootPlacement::Position(unit.GetObject().GetTransform())) <
        TaskAgent::Reach(unit))
        unit.ResetAlert();
    TaskMotion::SetAnimSpeed(unit, speed);
    EndAction(true);
}

STONETOWER_TASK(ActionWalkToAlertPos, /*t*/) {}

}  // namespace Ruvan
