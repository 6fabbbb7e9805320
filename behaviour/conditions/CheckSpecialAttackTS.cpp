/*
 * Works like CheckAttackTS, but for one special attack: attackId picks both the cooldown and the
 * time it is counted from.
 */
#include "behaviour/conditions/CheckSpecialAttackTS.h"

#include "behaviour/base/TaskAgent.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Clock.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckSpecialAttackTS::GetLabel() const {
    return "S-Attack CD Ready: " + std::to_string(attackId);
}

std::string CheckSpecialAttackTS::CheckAgent() const {
    return TaskAgent::NeedSpecialAttack(*this, attackId);
}

bool CheckSpecialAttackTS::Check(RNPC& unit) {
    // With a cooldown of 5 and a timer of 20, the check succeeds only once the clock has passed
    // 25.
    return unit.GetSpecialAttackCD(attackId) < engine::Time::GetTime() - unit.GetSpecialAttackTimer(attackId);
}

STONETOWER_TASK(CheckSpecialAttackTS, t) {
    t.Param("attackId", &CheckSpecialAttackTS::attackId);
}

}  // namespace Ruvan
