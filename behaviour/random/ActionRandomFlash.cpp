/*
 * Draws a random landing place, moves the unit there, turns it and ends its alert, all in one call
 * that succeeds. The landing radius and the effect are those of ActionFlashAway, so a change there
 * affects this task too.
 */
#include "behaviour/random/ActionRandomFlash.h"

#include "behaviour/base/TaskMotion.h"
#include "behaviour/random/ActionFlashAway.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Random.h"
#include "framework/render/RRenderUtils.h"
#include "npcs/base/RNPC.h"
#include "units/arena/MapBoundary.h"

namespace Ruvan {

void ActionRandomFlash::Start(RNPC& unit) {
    engine::Transform& transform = unit.GetObject().GetTransform();
    const engine::Vector3 destination = MapBoundary::RandomUnitPosition(ActionFlashAway::kLandingRadius);
    // This effect has to come before the move, since it reads the unit's position from the
    // transform that SetPosition changes next.
    RRenderUtils::SpawnParticle(ActionFlashAway::kSlamEffect, true, nullptr, false, transform.GetPosition(),
                                false);
    transform.SetPosition(destination);
    transform.SetForward(-engine::kForward);
    RRenderUtils::SpawnParticle(ActionFlashAway::kSlamEffect, true, nullptr, false, destination, false);
    unit.ResetAlert();
    EndAction(true);
}

STONETOWER_TASK(ActionRandomFlash, /*t*/) {}

}  // namespace Ruvan
