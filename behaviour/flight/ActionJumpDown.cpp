/*
 * Supplies HopTask with the direction of a hop down the arena. Begin draws the turn once and
 * Wanted applies that same angle on each call, so the heading does not jitter during the hop.
 */
#include "behaviour/flight/ActionJumpDown.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/services/Random.h"

namespace Ruvan {

void ActionJumpDown::Forget() {
    HopTask::Forget();
    _randomDirOffset = 0.0f;
}

void ActionJumpDown::Begin(Jumper& unit) {
    TaskMotion::SetMoveType(unit, RUnitState::MoveType::Marching);
    _randomDirOffset = engine::Random::Range(-kMaxDirOffset, kMaxDirOffset);
}

engine::Vector3 ActionJumpDown::Wanted(Jumper& unit) {
    const engine::Vector3 back = -engine::kForward;
    // The detour is asked about the way straight down, whatever the turn.
    if (unit.avoidTimer > 0.0f || unit.CheckDir(back)) return unit.avoidDir;
    // The turn is about the vertical axis, so the direction stays level.
    return engine::QuaternionFromEuler(engine::Vector3(0.0f, -_randomDirOffset, 0.0f)) * back;
}

STONETOWER_TASK(ActionJumpDown, /*t*/) {}

}  // namespace Ruvan
