/*
 * Chooses a direction away from a threat, or the detour already under way, smooths the facing
 * toward it and runs along that facing. It succeeds in the same call, and refVec carries the turn
 * over to the next start.
 */
#include "behaviour/random/ActionFlee.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"
#include "units/arena/MapBoundary.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

void ActionFlee::Start(RNPC& unit) {
    TaskMotion::SetMoveType(unit, RUnitState::MoveType::Flee);
    TaskMotion::StartWalking(unit, TaskMotion::kWalkFade);
    const float speed = TaskMotion::ChooseSpeed(unit, true);
    const engine::Vector3 at = unit.GetObject().GetTransform().GetPosition();
    engine::Vector3 wanted = unit.avoidDir;
    float smoothTime = TaskMotion::kSteerSmoothTime;
    // While a detour runs, neither the threat's position nor the way ahead is looked at.
    if (unit.avoidTimer <= 0.0f) {
        engine::Vector3 source = unit.GetAlertPos();
        // When there is no hero either, the last alert point stays the source.
        if (!unit.GetIsAlert()) {
            if (const RUnit* hero = RUnitManager::RPlayerObj().Get(); hero != nullptr)
                source = hero->GetObject().GetTransform().GetPosition();
        }
        // The height is dropped after normalising, so a height difference shortens the direction:
        // an offset of (3, 4, 0) becomes (0.6, 0, 0).
        const engine::Vector3 g = engine::SafeNormalize(at - source);
        const engine::Vector3 d{g.x, 0.0f, g.z};
        if (unit.CheckDir(d)) {
            wanted = unit.avoidDir;
        } else {
            // A free way turns with the shorter smoothing time, while detours keep the usual one.
            wanted = d;
            smoothTime = kStraightSmoothTime;
        }
    }
    const engine::Vector3 forward = TaskMotion::SmoothFacing(unit, wanted, refVec, smoothTime);
    engine::Vector3 velocity = forward * speed;
    // Fleeing never leaves the arena across its far edge.
    if (at.z > MapBoundary::MaxZ && forward.z > 0.0f) velocity.z = 0.0f;
    unit.SetVelocity(velocity);
    TaskMotion::SetAnimSpeed(unit, speed);
    EndAction(true);
}

STONETOWER_TASK(ActionFlee, /*t*/) {}

}  // namespace Ruvan
