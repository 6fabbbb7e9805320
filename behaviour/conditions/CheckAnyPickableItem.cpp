/*
 * Asks the drop manager for the pickup nearest the unit and passes when the straight-line distance
 * to it, height included, is short enough.
 */
#include "behaviour/conditions/CheckAnyPickableItem.h"

#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/RDropItem.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckAnyPickableItem::GetLabel() const {
    return "Item Pickable";
}

bool CheckAnyPickableItem::Check(RNPC& unit) {
    const engine::Vector3 at = unit.GetObject().GetTransform().GetPosition();
    const RDropItem* item = DropItemManager::GetNearestDropItem(at, false);
    // The null test comes first, so with no pickup the check fails before any distance is
    // measured.
    return item != nullptr &&
           glm::distance(item->GetObject().GetTransform().GetPosition(), at) < kPickDistance;
}

STONETOWER_TASK(CheckAnyPickableItem, /*t*/) {}

}  // namespace Ruvan
