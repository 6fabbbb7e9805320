/*
 * Notes the attack time, then either attacks and ends at once or leaves the ending to the attack
 * clip.
 */
#include "behaviour/combat/ActionAttack.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Clock.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

void ActionAttack::Start(RNPC& unit) {
    unit.SetLastAttacktime(engine::Time::GetTime());
    if (unit.animAttack == nullptr) {
        unit.Attack();
        EndAction(true);
        return;
    }
    // Only the clip path stops the unit; an attack without a clip leaves its velocity alone.
    TaskMotion::Stop(unit);
    PlayClipTask(unit.animAttack);
}

STONETOWER_TASK(ActionAttack, /*t*/) {}

}  // namespace Ruvan
