/*
 * Looks up the nearest drop item afresh on each start, steers one step toward it and ends at once,
 * so the goal can change between steps.
 */
#include "behaviour/movement/ActionWalkToDropItem.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/RDropItem.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

void ActionWalkToDropItem::Start(RNPC& unit) {
    TaskMotion::SetMoveType(unit, RUnitState::MoveType::Pursuit);
    TaskMotion::StartWalking(unit, TaskMotion::kWalkFade);
    const RDropItem* item =
        DropItemManager::GetNearestDropItem(unit.GetObject().GetTransform().GetPosition(), false);
    // The move type and the walk are set before the search, so a failed start has already changed
    // both but steers nowhere.
    if (item == nullptr) {
        EndAction(false);
        return;
    }
    const float speed = TaskMotion::ChooseSpeed(unit, false);
    TaskMotion::SteerToward(unit, item->GetObject().GetTransform().GetPosition(), refVec, speed);
    TaskMotion::SetAnimSpeed(unit, speed);
    EndAction(true);
}

STONETOWER_TASK(ActionWalkToDropItem, /*t*/) {}

}  // namespace Ruvan
