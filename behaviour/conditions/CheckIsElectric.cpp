/*
 * Succeeds while the unit's electric debuff is above zero and holds the unit in its idle clip
 * meanwhile.
 */
#include "behaviour/conditions/CheckIsElectric.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/bt/TaskRegistry.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckIsElectric::GetLabel() const {
    return "isElectric";
}

bool CheckIsElectric::Check(RNPC& unit) {
    if (unit.elecDebuff <= 0.0f) return false;
    // A unit already idling is left alone, so the walking flag is cleared only when the idle clip
    // is not playing or there is no player.
    if (engine::AnimationPlayer* player = unit.animPlayer.Get();
        player == nullptr || !player->IsPlaying(unit.animIdle)) {
        unit.unitState.isInWalking = false;
        TaskMotion::PlayUnlessPlaying(unit, unit.animIdle, TaskMotion::kClipFade);
    }
    return true;
}

STONETOWER_TASK(CheckIsElectric, /*t*/) {}

}  // namespace Ruvan
