/*
 * Gives FlightTask the alert point's z as its goal and marks the unit as pursuing; it does not
 * test whether an alert runs.
 */
#include "behaviour/flight/ActionFlyToTarget.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"

namespace Ruvan {

std::string ActionFlyToTarget::GetLabel() const {
    return "Fly To Target";
}

float ActionFlyToTarget::GoalZ(Octobit& unit) {
    TaskMotion::SetMoveType(unit, RUnitState::MoveType::Pursuit);
    return unit.GetAlertPos().z;
}

STONETOWER_TASK(ActionFlyToTarget, /*t*/) {}

}  // namespace Ruvan
