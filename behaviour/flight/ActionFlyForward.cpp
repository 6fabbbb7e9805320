/*
 * Works out the z at which a FlightTask flight should end, from the unit's side and IsForward. For
 * units not on the player's side, asking for the goal also changes the move type.
 */
#include "behaviour/flight/ActionFlyForward.h"

#include <algorithm>

#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "units/arena/MapBoundary.h"

namespace Ruvan {

std::string ActionFlyForward::GetLabel() const {
    return IsForward ? "Fly Forward" : "Fly Back";
}

float ActionFlyForward::GoalZ(Octobit& unit) {
    const float z = unit.GetTransform().GetPosition().z;
    if (unit.clanType == RUnitManager::ClanTypeEnum::Player)
        return IsForward ? std::min(MapBoundary::MaxZ, z + kFlyDistance)
                         : std::max(MapBoundary::MinZ, z - kFlyDistance);
    if (IsForward) {
        TaskMotion::SetMoveType(unit, RUnitState::MoveType::Marching);
        // No lower limit applies here, unlike the player side's way back: from z 4 the goal is -2.
        return z - kFlyDistance;
    }
    TaskMotion::SetMoveType(unit, RUnitState::MoveType::Flee);
    return std::min(MapBoundary::MaxZ, z + kFlyDistance);
}

STONETOWER_TASK(ActionFlyForward, t) {
    t.Param("IsForward", &ActionFlyForward::IsForward);
}

}  // namespace Ruvan
