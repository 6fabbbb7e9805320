/*
 * Passes the tree's init, start and tick calls on to steps that work on one unit. The unit is
 * found at init and fetched again at each start and tick, so one that has gone in between ends the
 * task with success. A task that plays a clip returns from its start step still running, and the
 * clip's end callback ends it later.
 */
#include "behaviour/base/NPCActionTask.h"

#include "behaviour/base/TaskAgent.h"
#include "behaviour/base/TaskMotion.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string NPCActionTask::OnInit() {
    unitData = TaskAgent::UnitOf(*this);
    return {};
}

void NPCActionTask::OnExecute() {
    if (RNPC* unit = Unit(); unit != nullptr)
        Start(*unit);
    else
        EndAction(true);
}

void NPCActionTask::OnUpdate() {
    if (RNPC* unit = Unit(); unit != nullptr)
        Tick(*unit);
    else
        EndAction(true);
}

void NPCActionTask::PlayClipTask(const engine::ClipRef& clip, bool idleAfter) {
    RNPC* unit = Unit();
    engine::AnimationPlayer* player = unit != nullptr ? unit->animPlayer.Get() : nullptr;
    engine::AnimationState* state =
        player != nullptr && clip != nullptr
            ? player->Play(clip, TaskMotion::kClipFade, engine::FadeMode::FromStart)
            : nullptr;
    // Without a playing state there is no end callback to finish the task, so it must end here.
    if (state == nullptr) {
        EndAction(true);
        return;
    }
    // The callback may run after the task was interrupted or the unit is gone, so it holds refs,
    // tested when it runs, and not the task itself.
    state->SetOnEnd([stateRef = engine::Ref<engine::AnimationState>(state), owner = unitData, idleAfter,
                     end = RunEnder()] {
        if (engine::AnimationState* s = stateRef.Get(); s != nullptr) s->ClearEvents();
        if (RNPC* u = owner.Get(); u != nullptr && idleAfter) TaskMotion::PlayIdle(*u);
        end(true);
    });
}

}  // namespace Ruvan
