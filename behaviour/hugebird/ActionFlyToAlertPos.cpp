/*
 * Makes one steering step and ends in the start call, so longer flight comes from running the task
 * repeatedly; refVec stays in the task and carries the turn's smoothing from one run to the next.
 */
#include "behaviour/hugebird/ActionFlyToAlertPos.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/bosses/HugeBurbird.h"

namespace Ruvan {

void ActionFlyToAlertPos::StartBird(HugeBurbird& bird) {
    TaskMotion::StartWalking(bird, TaskMotion::kWalkFade);
    const engine::Vector3 to = bird.GetAlertPos() - bird.GetTransform().GetPosition();
    const engine::Vector3 forward =
        TaskMotion::SmoothFacing(bird, engine::SafeNormalize({to.x, 0.0f, to.z}), refVec, kTurnTime);
    // Velocity follows the smoothed facing, so the bird curves toward the point.
    bird.SetVelocity(forward * TaskMotion::EffectiveSpeed(bird, kFlySpeed));
    SetClipSpeedByIce(bird);
    EndAction(true);
}

STONETOWER_TASK(ActionFlyToAlertPos, /*t*/) {}

}  // namespace Ruvan
