/*
 * Computes a landing place straight away from the alert point, corrects it against the arena's
 * edges and then against the alert point, and moves the unit there within a single call. One slam
 * effect is spawned at the old place and one at the new.
 */
#include "behaviour/random/ActionFlashAway.h"

#include "behaviour/base/TaskAgent.h"
#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Random.h"
#include "framework/render/RRenderUtils.h"
#include "npcs/base/RNPC.h"
#include "units/arena/MapBoundary.h"

namespace Ruvan {

void ActionFlashAway::Start(RNPC& unit) {
    engine::Transform& transform = unit.GetObject().GetTransform();
    const engine::Vector3 from = transform.GetPosition();
    const engine::Vector3 alert = unit.GetAlertPos();
    RRenderUtils::SpawnParticle(kSlamEffect, true, nullptr, false, from, false);

    // With the default FlashDis of 6, a unit at x 4 and an alert point at x 1 on the same z give x
    // 10.
    const engine::Vector3 p = from + engine::SafeNormalize(from - alert) * FlashDis;
    float x = p.x;
    float z = p.z;
    // The overshoot is not carried over: a point less than 1 inside MinX, or beyond it, lands at a
    // random x between 1 and 3 inside MaxX.
    if (x < MapBoundary::MinX + 1.0f)
        x = engine::Random::Range(MapBoundary::MaxX - 3.0f, MapBoundary::MaxX - 1.0f);
    else if (x > MapBoundary::MaxX - 1.0f)
        x = engine::Random::Range(MapBoundary::MinX + 1.0f, MapBoundary::MinX + 3.0f);
    // The z axis wraps on its own, landing 2 to 5 inside the opposite edge, so a corner can change
    // both coordinates.
    if (z < MapBoundary::MinZ + 1.0f)
        z = engine::Random::Range(MapBoundary::MaxZ - 5.0f, MapBoundary::MaxZ - 2.0f);
    else if (z > MapBoundary::MaxZ - 1.0f)
        z = engine::Random::Range(MapBoundary::MinZ + 2.0f, MapBoundary::MinZ + 5.0f);
    engine::Vector3 destination{x, 0.0f, z};
    // This runs after the wrapping, because a wrapped point can end up close to the alert point.
    // The random replacement is not tested against the alert point again.
    if (glm::distance(destination, alert) < kAlertClearance ||
        !MapBoundary::IsValidUnitPosition(destination, kLandingRadius))
        destination = MapBoundary::RandomUnitPosition(kLandingRadius);

    transform.SetPosition(destination);
    // A zero direction has no facing to give, so the unit then keeps its old one.
    if (const engine::Vector3 face = TaskAgent::FlatDirection(destination, alert);
        face != engine::Vector3(0.0f))
        transform.SetForward(face);
    RRenderUtils::SpawnParticle(kSlamEffect, true, nullptr, false, destination, false);
    unit.ResetAlert();
    EndAction(true);
}

STONETOWER_TASK(ActionFlashAway, t) {
    t.Param("FlashDis", &ActionFlashAway::FlashDis);
}

}  // namespace Ruvan
