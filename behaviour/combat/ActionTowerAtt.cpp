/*
 * Notes the time, calls the unit's Attack and ends with success, without stopping the unit or
 * turning it here.
 */
#include "behaviour/combat/ActionTowerAtt.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Clock.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

void ActionTowerAtt::Start(RNPC& unit) {
    unit.SetLastAttacktime(engine::Time::GetTime());
    unit.Attack();
    EndAction(true);
}

STONETOWER_TASK(ActionTowerAtt, /*t*/) {}

}  // namespace Ruvan
