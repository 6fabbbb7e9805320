/*
 * Measures how far the unit's facing is turned from its alert point and compares that angle with
 * the parameter.
 */
#include "behaviour/compare/CheckTargetAngle.h"

#include "behaviour/base/TaskAgent.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckTargetAngle::GetLabel() const {
    return "Angle to target" + std::string(engine::CompareLabel(checkType)) + angle.ToString();
}

bool CheckTargetAngle::Check(RNPC& unit) {
    // Without an alert the answer is false for every comparison, "greater than" included.
    if (!unit.GetIsAlert()) return false;
    const engine::Transform& transform = unit.GetObject().GetTransform();
    // Only directions matter, so the shortened vector FlatDirection gives for a higher or lower
    // point does no harm. Facing +z with the point toward +x gives 90.
    const float a = TaskAgent::FlatAngle(
        TaskAgent::FlatDirection(transform.GetPosition(), unit.GetAlertPos()), transform.GetForward());
    return engine::Compare(a, checkType, angle.GetValue(), floatingPoint);
}

STONETOWER_TASK(CheckTargetAngle, t) {
    t.Param("checkType", &CheckTargetAngle::checkType)
        .Param("angle", &CheckTargetAngle::angle)
        .Param("floatingPoint", &CheckTargetAngle::floatingPoint);
}

}  // namespace Ruvan
