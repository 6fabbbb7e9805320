/*
 * Compares the unit's facing with the flat direction to its alert point; the target unit itself is
 * not consulted.
 */
#include "behaviour/conditions/CheckIsFaceTarget.h"

#include "behaviour/base/TaskAgent.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckIsFaceTarget::GetLabel() const {
    return "IsFaceTarget";
}

bool CheckIsFaceTarget::Check(RNPC& unit) {
    // The alert point is read only while the unit is alerted; otherwise the answer is false
    // whatever the facing.
    if (!unit.GetIsAlert()) return false;
    const engine::Transform& transform = unit.GetObject().GetTransform();
    const engine::Vector3 dir = TaskAgent::FlatDirection(transform.GetPosition(), unit.GetAlertPos());
    return TaskAgent::FlatAngle(transform.GetForward(), dir) < kMaxAngle;
}

STONETOWER_TASK(CheckIsFaceTarget, /*t*/) {}

}  // namespace Ruvan
