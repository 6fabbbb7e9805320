/*
 * Puts the unit into its idle clip with zero velocity and succeeds at once, so it can be started
 * repeatedly.
 */
#include "behaviour/stance/ActionStand.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

void ActionStand::Start(RNPC& unit) {
    engine::AnimationPlayer* player = unit.animPlayer.Get();
    // A missing player counts as not idle, so such a unit is stopped on each start.
    if (player == nullptr || !player->IsPlaying(unit.animIdle)) {
        unit.unitState.isInWalking = false;
        TaskMotion::PlayUnlessPlaying(unit, unit.animIdle, TaskMotion::kStandFade);
        unit.SetVelocity(engine::Vector3(0.0f));
    }
    EndAction(true);
}

STONETOWER_TASK(ActionStand, /*t*/) {}

}  // namespace Ruvan
