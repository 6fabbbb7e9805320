/*
 * Takes one step through StepDownArena per start, with the alert flag deciding whether to run, and
 * succeeds in the same call. OnInit clears the smoothing velocity that later steps carry on.
 */
#include "behaviour/movement/ActionSimpleDown.h"

#include "behaviour/movement/DownArenaStep.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string ActionSimpleDown::OnInit() {
    refVec = engine::Vector3(0.0f);
    return NPCActionTask::OnInit();
}

void ActionSimpleDown::Start(RNPC& unit) {
    StepDownArena(unit, unit.GetIsAlert(), refVec);
    EndAction(true);
}

STONETOWER_TASK(ActionSimpleDown, /*t*/) {}

}  // namespace Ruvan
