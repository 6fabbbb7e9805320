/*
 * Stops the unit, turns it toward its alert point with a tween and plays the surprise clip. The
 * tween and the clip start together, so the turn happens during the clip.
 */
#include "behaviour/stance/ActionSurprise.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

void ActionSurprise::Start(RNPC& unit) {
    unit.surprised = true;
    TaskMotion::Stop(unit);
    if (unit.GetIsAlert())
        engine::TransformTweens::LookAt(unit.GetObject().GetTransform(), unit.GetAlertPos(), kTurnTime);
    PlayClipTask(unit.animSurprise, false);
}

STONETOWER_TASK(ActionSurprise, /*t*/) {}

}  // namespace Ruvan
