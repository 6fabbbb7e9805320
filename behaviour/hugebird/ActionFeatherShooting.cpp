/*
 * Aims first and shoots second: Aim runs at the start and on each tick until the flap begins,
 * after which only the clip's end handler can finish the run from here. Losing the alert matters
 * only while aiming.
 */
#include "behaviour/hugebird/ActionFeatherShooting.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/bosses/HugeBurbird.h"

namespace Ruvan {

std::string ActionFeatherShooting::GetLabel() const {
    return "Feature Shoot";
}

void ActionFeatherShooting::StartBird(HugeBurbird& bird) {
    TaskMotion::Stop(bird);
    _isShot = false;
    Aim(bird);
}

void ActionFeatherShooting::TickBird(HugeBurbird& bird) {
    if (!_isShot) Aim(bird);
}

void ActionFeatherShooting::Aim(HugeBurbird& bird) {
    if (!bird.GetIsAlert()) {
        bird.SetSpecialAttackTimer(0, Now());
        EndAction(true);
        return;
    }
    const engine::Transform& transform = bird.GetTransform();
    const engine::Vector3 v = engine::SafeNormalize(bird.GetAlertPos() - transform.GetPosition());
    const engine::Vector3 flatV{v.x, 0.0f, v.z};
    const engine::Vector3 forward = transform.GetForward();
    // Both directions have their y removed, so a height difference does not count; at exactly 20
    // degrees the bird still turns, at 19 it flaps.
    if (engine::Angle(flatV, {forward.x, 0.0f, forward.z}) >= kAimAngle) {
        TaskMotion::SmoothFacing(bird, flatV, _refVec, kTurnTime);
        return;
    }
    // Set before the clip plays, so that later ticks do not restart it.
    _isShot = true;
    PlayThen(bird.animFlap, TaskMotion::kClipFade, engine::FadeMode::FixedSpeed, [this](HugeBurbird& b) {
        b.SetSpecialAttackTimer(0, Now());
        EndAction(true);
    });
}

STONETOWER_TASK(ActionFeatherShooting, /*t*/) {}

}  // namespace Ruvan
