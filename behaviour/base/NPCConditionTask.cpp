/*
 * Finds the unit once at init and hands each check to the derived test, which therefore never sees
 * a null unit.
 */
#include "behaviour/base/NPCConditionTask.h"

#include "behaviour/base/TaskAgent.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string NPCConditionTask::OnInit() {
    unitData = TaskAgent::UnitOf(*this);
    return {};
}

bool NPCConditionTask::OnCheck() {
    RNPC* unit = unitData.Get();
    return unit != nullptr && Check(*unit);
}

}  // namespace Ruvan
