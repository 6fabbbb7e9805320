/*
 * Treats the unit's attack rate as an interval and compares it with the clock time elapsed since
 * the last attack.
 */
#include "behaviour/conditions/CheckAttackTS.h"

#include "engine/bt/TaskRegistry.h"
#include "engine/core/Clock.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckAttackTS::GetLabel() const {
    return "Attack CD Ready";
}

bool CheckAttackTS::Check(RNPC& unit) {
    // Strict, so exactly one interval is not yet enough.
    return unit.GetAttackRate() < engine::Time::GetTime() - unit.GetLastAttacktime();
}

STONETOWER_TASK(CheckAttackTS, /*t*/) {}

}  // namespace Ruvan
