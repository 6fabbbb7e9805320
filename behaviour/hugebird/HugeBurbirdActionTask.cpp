/*
 * Narrows the unit to the huge bird before passing each start and tick to the subclass, and ties
 * clip endings to the run that asked for them. Start numbers the runs, PlayThen stores the current
 * number in its handler, and the handler compares the two before acting.
 */
#include "behaviour/hugebird/HugeBurbirdActionTask.h"

#include <utility>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Clock.h"
#include "npcs/bosses/HugeBurbird.h"

namespace Ruvan {

void HugeBurbirdActionTask::Start(RNPC& unit) {
    // Raised before StartBird, so that a clip played there carries the new number.
    ++_run;
    auto* bird = dynamic_cast<HugeBurbird*>(&unit);
    if (bird == nullptr) {
        EndAction(true);
        return;
    }
    StartBird(*bird);
}

void HugeBurbirdActionTask::Tick(RNPC& unit) {
    auto* bird = dynamic_cast<HugeBurbird*>(&unit);
    if (bird == nullptr) {
        EndAction(true);
        return;
    }
    TickBird(*bird);
}

HugeBurbird* HugeBurbirdActionTask::Bird() const {
    return dynamic_cast<HugeBurbird*>(Unit());
}

void HugeBurbirdActionTask::PlayThen(const engine::ClipRef& clip, float fade, engine::FadeMode mode,
                                     std::function<void(HugeBurbird&)> atEnd) {
    HugeBurbird* bird = Bird();
    if (bird == nullptr) return;
    engine::AnimationPlayer* player = bird->animPlayer.Get();
    engine::AnimationState* state =
        player != nullptr && clip != nullptr ? player->Play(clip, fade, mode) : nullptr;
    if (state == nullptr) {
        // This runs inside the caller's own call and may end the action before PlayThen returns,
        // so callers set their state first.
        atEnd(*bird);
        return;
    }
    state->SetOnEnd([stateRef = engine::Ref<engine::AnimationState>(state),
                     self = engine::Ref<HugeBurbirdActionTask>(this), run = _run, atEnd = std::move(atEnd)] {
        if (engine::AnimationState* s = stateRef.Get(); s != nullptr) s->ClearEvents();
        HugeBurbirdActionTask* task = self.Get();
        // IsRunning alone is not enough: if run 3 was cut short and run 4 is active, run 3's clip
        // must not end it.
        if (task == nullptr || !task->IsRunning() || task->_run != run) return;
        if (HugeBurbird* b = task->Bird(); b != nullptr && !b->unitState.isDead) atEnd(*b);
    });
}

void HugeBurbirdActionTask::SetClipSpeedByIce(HugeBurbird& bird) {
    engine::AnimationPlayer* player = bird.animPlayer.Get();
    engine::AnimationState* state = player != nullptr ? player->GetCurrentState() : nullptr;
    // This touches only the current state, so a clip played later needs its own call.
    if (state != nullptr) state->SetSpeed(bird.iceDebuff > 0.0f ? 0.5f : 1.0f);
}

float HugeBurbirdActionTask::Now() {
    return engine::Time::GetTime();
}

}  // namespace Ruvan
