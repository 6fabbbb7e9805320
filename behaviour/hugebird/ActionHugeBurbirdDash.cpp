/*
 * Runs a dash in two phases told apart by _startRunning: the angry clip's end handler switches
 * from turning on the spot to running, and Step serves both. The dash timer starts at that switch,
 * so the wind-up takes nothing from the running time.
 */
#include "behaviour/hugebird/ActionHugeBurbirdDash.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/bosses/HugeBurbird.h"

namespace Ruvan {

std::string ActionHugeBurbirdDash::GetLabel() const {
    return "Dash";
}

void ActionHugeBurbirdDash::StartBird(HugeBurbird& bird) {
    // Must come before PlayThen, which calls the handler at once when the clip cannot play;
    // resetting afterwards would undo the switch.
    _startRunning = false;
    TaskMotion::Stop(bird);
    PlayThen(bird.animAngry, TaskMotion::kClipFade, engine::FadeMode::FixedSpeed, [this](HugeBurbird& b) {
        _startRunning = true;
        _dashTimer = Now();
        b.unitState.isInWalking = true;
        TaskMotion::PlayUnlessPlaying(b, b.animDash, TaskMotion::kClipFade);
    });
    // The touch exists from the start of the wind-up.
    bird.DashAttack();
    Step(bird);
}

void ActionHugeBurbirdDash::TickBird(HugeBurbird& bird) {
    Step(bird);
}

void ActionHugeBurbirdDash::Step(HugeBurbird& bird) {
    const bool longDash = bird.RUnitType == kLongDashType;
    const float turnTime = !_startRunning ? kWindUpTurnTime : (longDash ? kLongRunTurnTime : kRunTurnTime);
    TaskMotion::SmoothFacing(bird, TaskMotion::WantedDirection(bird, bird.GetAlertPos()), _refVec, turnTime);
    if (!_startRunning) return;
    // Unslowed, type 1061 covers about 72 units (6 s at 12) and the others about 24 (3 s at 8).
    if (Now() - _dashTimer > (longDash ? kLongRunTime : kRunTime)) {
        bird.SetSpecialAttackTimer(0, Now());
        bird.EmptyStamina();
        EndAction(true);
        return;
    }
    const float speed = TaskMotion::EffectiveSpeed(bird, longDash ? kLongRunSpeed : kRunSpeed);
    bird.SetVelocity(bird.GetTransform().GetForward() * speed);
    SetClipSpeedByIce(bird);
}

STONETOWER_TASK(ActionHugeBurbirdDash, /*t*/) {}

}  // namespace Ruvan
