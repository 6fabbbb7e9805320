/*
 * Takes one step down the arena per run and ends at once; refVec keeps the turn's smoothing
 * between runs and is cleared only on initialisation.
 */
#include "behaviour/movement/ActionRunDown.h"

#include "behaviour/movement/DownArenaStep.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string ActionRunDown::OnInit() {
    refVec = engine::Vector3(0.0f);
    return NPCActionTask::OnInit();
}

void ActionRunDown::Start(RNPC& unit) {
    StepDownArena(unit, true, refVec);
    EndAction(true);
}

STONETOWER_TASK(ActionRunDown, /*t*/) {}

}  // namespace Ruvan
