/*
 * Plays a clip on the unit's player and hangs a follow-up on its end; ActionJumpAttack uses it for
 * both its clips. A null result means nothing plays and onEnd will not be called.
 */
#include "behaviour/flight/ClipChain.h"

#include <utility>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Ref.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

engine::AnimationState* ClipChain::PlayThen(RNPC& unit, const engine::ClipRef& clip, float fade,
                                            engine::FadeMode mode, std::function<void()> onEnd) {
    engine::AnimationPlayer* player = unit.animPlayer.Get();
    if (player == nullptr || clip == nullptr) return nullptr;
    engine::AnimationState* state = player->Play(clip, fade, mode);
    if (state == nullptr) return nullptr;
    state->SetOnEnd([stateRef = engine::Ref<engine::AnimationState>(state), then = std::move(onEnd)] {
        if (engine::AnimationState* s = stateRef.Get(); s != nullptr) s->ClearEvents();
        // The follow-up may be empty, as it is for the jump attack clip.
        if (then) then();
    });
    return state;
}

}  // namespace Ruvan
