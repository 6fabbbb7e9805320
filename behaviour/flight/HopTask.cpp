/*
 * Plays a single jump clip per run and lets its end handler finish the task, while Tick only turns
 * the unit. The subclass hooks are called in order: Begin before the clip starts, then Wanted on
 * each tick.
 */
#include "behaviour/flight/HopTask.h"

#include "behaviour/base/TaskMotion.h"
#include "behaviour/flight/ClipChain.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/SceneObject.h"

namespace Ruvan {

std::string HopTask::OnInit() {
    NPCActionTask::OnInit();
    jumperUnit = GetAgentComponent<Jumper>();
    Forget();
    return {};
}

void HopTask::OnAgentReset() {
    Forget();
}

void HopTask::Forget() {
    refVec = engine::Vector3(0.0f);
}

void HopTask::Start(RNPC& /*unit*/) {
    Jumper* unit = jumperUnit.Get();
    if (unit == nullptr) {
        EndAction(true);
        return;
    }
    Begin(*unit);
    engine::AnimationState* state =
        ClipChain::PlayThen(*unit, unit->animJump, TaskMotion::kClipFade, engine::FadeMode::FromStart,
                            [end = RunEnder()] { end(true); });
    // Without a state there is no end handler, so the run must end here.
    if (state == nullptr) {
        EndAction(true);
        return;
    }
    // A walk speed of 4 slowed to 2 plays the clip at 0.5; a zero walk speed would divide by zero,
    // so it leaves the clip's speed alone.
    if (const float walk = unit->GetSpeed(); walk != 0.0f)
        state->SetSpeed(TaskMotion::EffectiveSpeed(*unit, walk) / walk);
}

void HopTask::Tick(RNPC& /*unit*/) {
    Jumper* unit = jumperUnit.Get();
    if (unit == nullptr) {
        EndAction(true);
        return;
    }
    TaskMotion::SmoothFacing(*unit, engine::SafeNormalize(Wanted(*unit)), refVec,
                             TaskMotion::kSteerSmoothTime);
}

}  // namespace Ruvan
