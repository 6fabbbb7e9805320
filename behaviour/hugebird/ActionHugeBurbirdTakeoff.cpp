/*
 * Changes the bird to its flying state only in the clip's end handler, so a take-off cut short
 * leaves it grounded and visible, with just special timer 0 restarted.
 */
#include "behaviour/hugebird/ActionHugeBurbirdTakeoff.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "npcs/bosses/HugeBurbird.h"

namespace Ruvan {

std::string ActionHugeBurbirdTakeoff::GetLabel() const {
    return "Take Off";
}

void ActionHugeBurbirdTakeoff::StartBird(HugeBurbird& bird) {
    TaskMotion::Stop(bird);
    bird.SetSpecialAttackTimer(0, Now());
    PlayThen(bird.animTakeoff, TaskMotion::kClipFade, engine::FadeMode::FixedSpeed, [this](HugeBurbird& b) {
        b.SetSpecialAttackTimer(1, Now());
        b.SetSpecialAttackTimer(2, Now());
        b.isFlying = true;
        // Flight time is counted afresh from here, not from the start of the clip.
        b.flyTime = 0.0f;
        b.ShowModel(false);
        EndAction(true);
    });
}

STONETOWER_TASK(ActionHugeBurbirdTakeoff, /*t*/) {}

}  // namespace Ruvan
