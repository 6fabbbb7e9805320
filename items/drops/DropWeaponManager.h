#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace Ruvan {

class RItem;
class RUnit;

// The weapons on the ground: those dropped by the hero and by monsters, and those thrown in a store.
// So far the clearing of the ground, which the unit manager calls, the taking of a weapon, which
// finds none, and dropping, which keeps the weapon in the ground's list without a model; still to
// come: the weapons' models on the ground, picking them up by reach and selling them.
class DropWeaponManager {
  public:
    // Every weapon on the ground destroyed (none lie there yet).
    static void DestoryAllWeapon();
    // The first weapon on the ground that `unit` may take within its reach, taken off the ground;
    // null when there is none (none lie there yet).
    static std::shared_ptr<RItem> GetItem(RUnit* unit);
    // `item` lies on the ground at `pos` (kept in the list; its model comes with the ground items).
    static void DropItem(const std::shared_ptr<RItem>& item, const engine::Vector3& pos);
    // The weapons lying on the ground, in the order dropped.
    static const std::vector<std::shared_ptr<RItem>>& GroundItems();
};

}  // namespace Ruvan
