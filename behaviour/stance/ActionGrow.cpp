/*
 * Stops a growing unit, starts its grow clip and hands the end of the growth to that clip's end
 * callback. The task itself ends at once, so the growth outlasts it and isGrewUp tells later
 * starts that it is done.
 */
#include "behaviour/stance/ActionGrow.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string ActionGrow::OnInit() {
    NPCActionTask::OnInit();
    growingUnit = GetAgentComponent<RGrowingNPC>();
    return {};
}

void ActionGrow::Start(RNPC& /*unit*/) {
    RGrowingNPC* unit = growingUnit.Get();
    // A unit without the growing component has nothing to do here and counts as a success.
    if (unit == nullptr) {
        EndAction(true);
        return;
    }
    if (unit->isGrewUp) {
        EndAction(false);
        return;
    }
    TaskMotion::Stop(*unit);
    engine::AnimationPlayer* player = unit->animPlayer.Get();
    // A start during the growth finds the clip playing and neither restarts it nor sets the
    // callback again.
    if (player != nullptr && unit->animGrow != nullptr && !player->IsPlaying(unit->animGrow)) {
        if (engine::AnimationState* state = player->Play(unit->animGrow, 0.0f, engine::FadeMode::FromStart);
            state != nullptr) {
            // The events stay: a later end of the same state finishes a growth that is finished.
            state->SetOnEnd([grown = growingUnit] {
                // The callback has its own copy of the reference and resolves it when the clip
                // ends, since the unit may be gone by then.
                if (RGrowingNPC* u = grown.Get(); u != nullptr) u->FinishGrow();
            });
        }
    }
    EndAction(true);
}

STONETOWER_TASK(ActionGrow, /*t*/) {}

}  // namespace Ruvan
