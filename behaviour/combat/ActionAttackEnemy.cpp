/*
 * Stops the unit, then either waits in idle or turns and starts the attack clip, depending on the
 * time since the last attack.
 */
#include "behaviour/combat/ActionAttackEnemy.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

void ActionAttackEnemy::Start(RNPC& unit) {
    TaskMotion::Stop(unit);
    const float now = engine::Time::GetTime();
    // The interval must be exceeded: with a rate of 2 and an attack at 10, the unit still waits at
    // 12.
    if (!(unit.GetAttackRate() < now - unit.GetLastAttacktime())) {
        TaskMotion::PlayUnlessPlaying(unit, unit.animIdle, TaskMotion::kClipFade);
        EndAction(true);
        return;
    }
    engine::Transform& transform = unit.GetObject().GetTransform();
    const engine::Vector3 g = engine::SafeNormalize(unit.GetAlertPos() - transform.GetPosition());
    dir = {g.x, 0.0f, g.z};
    // An alert point straight above, below or at the unit leaves no ground direction, so the old
    // facing stays.
    if (engine::SafeNormalize(dir) != engine::Vector3(0.0f)) transform.SetForward(dir);
    unit.SetLastAttacktime(now);
    PlayClipTask(unit.animAttack);
}

STONETOWER_TASK(ActionAttackEnemy, /*t*/) {}

}  // namespace Ruvan
