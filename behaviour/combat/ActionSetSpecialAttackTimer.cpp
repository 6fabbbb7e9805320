/*
 * Writes the current time into one special attack's timer and ends with success, leaving the
 * unit's motion and animation alone.
 */
#include "behaviour/combat/ActionSetSpecialAttackTimer.h"

#include "behaviour/base/TaskAgent.h"
#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Clock.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string ActionSetSpecialAttackTimer::GetLabel() const {
    return "Set S-Attack Timer: " + std::to_string(attackId);
}

std::string ActionSetSpecialAttackTimer::CheckAgent() const {
    // Start passes the id on without a range test, so an id outside the unit's lists is reported
    // here.
    return TaskAgent::NeedSpecialAttack(*this, attackId);
}

void ActionSetSpecialAttackTimer::Start(RNPC& unit) {
    unit.SetSpecialAttackTimer(attackId, engine::Time::GetTime());
    EndAction(true);
}

STONETOWER_TASK(ActionSetSpecialAttackTimer, t) {
    t.Param("attackId", &ActionSetSpecialAttackTimer::attackId);
}

}  // namespace Ruvan
