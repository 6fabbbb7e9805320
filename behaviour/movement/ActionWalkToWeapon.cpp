/*
 * Tries to pick up a weapon first and steers toward a visible one only when there is none to take.
 * Each path ends with success in the same call, so the result does not tell whether a weapon was
 * taken, approached or not found.
 */
#include "behaviour/movement/ActionWalkToWeapon.h"

#include <memory>

#include "behaviour/base/TaskMotion.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "hero/weapons/RWeapon.h"
#include "items/drops/DropWeaponManager.h"
#include "items/model/RItem.h"
#include "items/model/RItemManager.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

void ActionWalkToWeapon::Start(RNPC& unit) {
    TaskMotion::SetMoveType(unit, RUnitState::MoveType::Pursuit);
    TaskMotion::StartWalking(unit, TaskMotion::kWalkFade);
    // An item of a type that is no weapon falls through to the search below.
    if (std::shared_ptr<RItem> item = DropWeaponManager::GetItem(&unit);
        item != nullptr && RItemManager::IsWeapon(item->data.RItemType)) {
        if (auto taken = std::dynamic_pointer_cast<RWeapon>(item); taken != nullptr) unit.SetWeapon(taken);
        EndAction(true);
        return;
    }
    // With no weapon found the unit gets no new steering, though the walk has already been
    // started.
    if (const engine::SceneObject* target = DropWeaponManager::FindWeapon(unit); target != nullptr) {
        const float speed = TaskMotion::ChooseSpeed(unit, true);
        TaskMotion::SteerToward(unit, target->GetTransform().GetPosition(), refVec, speed);
        TaskMotion::SetAnimSpeed(unit, speed);
    }
    EndAction(true);
}

STONETOWER_TASK(ActionWalkToWeapon, /*t*/) {}

}  // namespace Ruvan
