/*
 * Restarts the chosen special attack's timer, stops the unit and lets the returned clip decide
 * when the task ends.
 */
#include "behaviour/combat/ActionSpecialAttack.h"

#include "behaviour/base/TaskAgent.h"
#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Clock.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string ActionSpecialAttack::GetLabel() const {
    return "S-Attack: " + std::to_string(attackId);
}

std::string ActionSpecialAttack::CheckAgent() const {
    return TaskAgent::NeedSpecialAttack(*this, attackId);
}

void ActionSpecialAttack::Start(RNPC& unit) {
    // Set before the clip is known, so the timer restarts even when no clip comes back and the
    // task ends at once.
    unit.SetSpecialAttackTimer(attackId, engine::Time::GetTime());
    TaskMotion::Stop(unit);
    PlayClipTask(unit.PerformSpecialAttack(attackId));
}

STONETOWER_TASK(ActionSpecialAttack, t) {
    t.Param("attackId", &ActionSpecialAttack::attackId);
}

}  // namespace Ruvan
