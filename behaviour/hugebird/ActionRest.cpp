/*
 * Times the rest by the clock, so the exhausted clip's length, or its absence, does not change how
 * long it lasts.
 */
#include "behaviour/hugebird/ActionRest.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/bt/TaskRegistry.h"
#include "npcs/bosses/HugeBurbird.h"

namespace Ruvan {

std::string ActionRest::GetLabel() const {
    return "Rest";
}

void ActionRest::StartBird(HugeBurbird& bird) {
    _restTimer = Now();
    TaskMotion::Stop(bird);
    if (engine::AnimationPlayer* player = bird.animPlayer.Get();
        player != nullptr && bird.animExhausted != nullptr)
        player->Play(bird.animExhausted, kRestFade, engine::FadeMode::FixedSpeed);
}

void ActionRest::TickBird(HugeBurbird& bird) {
    // A rest begun at 10 s ends on the first tick after 13.5 s; one interrupted earlier refills no
    // stamina.
    if (Now() - _restTimer > kRestTime) {
        bird.ResetStamina();
        EndAction(true);
    }
}

STONETOWER_TASK(ActionRest, /*t*/) {}

}  // namespace Ruvan
