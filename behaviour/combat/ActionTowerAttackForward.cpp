/*
 * Fires the held weapon in a fixed direction, whatever way the unit faces, and ends in the same
 * step.
 */
#include "behaviour/combat/ActionTowerAttackForward.h"

#include "behaviour/base/TaskAgent.h"
#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/weapons/RWeapon.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string ActionTowerAttackForward::CheckAgent() const {
    return TaskAgent::NeedWeapon(*this);
}

void ActionTowerAttackForward::Start(RNPC& unit) {
    unit.SetLastAttacktime(engine::Time::GetTime());
    // The agent check accepts an agent without a unit and runs apart from this step, so the weapon
    // is tested again.
    if (unit.weapon != nullptr) {
        const engine::Vector3 p = unit.GetObject().GetTransform().GetPosition();
        // The unit's own height is ignored: from x 2 and z 5 the shot starts at x 2 and z 5.5.
        unit.weapon->Shoot(&unit, {p.x, RHitObjectManager::STANDARD_HEIGHT, p.z + 0.5f}, engine::kForward);
    }
    EndAction(true);
}

STONETOWER_TASK(ActionTowerAttackForward, /*t*/) {}

}  // namespace Ruvan
