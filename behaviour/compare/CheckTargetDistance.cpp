/*
 * Compares the straight-line distance between the unit's position and its alert point with the
 * parameter, using the task's own tolerance.
 */
#include "behaviour/compare/CheckTargetDistance.h"

#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckTargetDistance::GetLabel() const {
    return "Dist." + std::string(engine::CompareLabel(checkType)) + distance.ToString() + " to target";
}

bool CheckTargetDistance::Check(RNPC& unit) {
    // Height counts and no capsule radius is taken off: a point 3 away on the ground and 4 higher
    // is at distance 5.
    const float d = glm::distance(unit.GetObject().GetTransform().GetPosition(), unit.GetAlertPos());
    return engine::Compare(d, checkType, distance.GetValue(), floatingPoint);
}

STONETOWER_TASK(CheckTargetDistance, t) {
    t.Param("checkType", &CheckTargetDistance::checkType)
        .Param("distance", &CheckTargetDistance::distance)
        .Param("floatingPoint", &CheckTargetDistance::floatingPoint);
}

}  // namespace Ruvan
