/*
 * Changes only the label; the agent check and the timer restart are inherited, and `attackId` is
 * registered for this task too.
 */
#include "behaviour/combat/ActionFakeSpecialAttack.h"

#include "engine/bt/TaskRegistry.h"

namespace Ruvan {

std::string ActionFakeSpecialAttack::GetLabel() const {
    return "Fake S-Attack: " + std::to_string(attackId);
}

STONETOWER_TASK(ActionFakeSpecialAttack, t) {
    t.Param("attackId", &ActionFakeSpecialAttack::attackId);
}

}  // namespace Ruvan
