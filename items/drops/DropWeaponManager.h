#pragma once

#include <memory>

namespace engine {
class SceneObject;
}

namespace Ruvan {

class RItem;
class RNPC;
class RUnit;

// The weapons on the ground: those dropped by the hero and by monsters, and those thrown in a store.
// So far the clearing of the ground, which the unit manager calls, and the taking of a weapon,
// which finds none; still to come: dropping, picking up and selling weapons.
class DropWeaponManager {
  public:
    // Every weapon on the ground destroyed (none lie there yet).
    static void DestoryAllWeapon();
    // The first weapon on the ground that `unit` may take within its reach, taken off the ground;
    // null when there is none (none lie there yet).
    static std::shared_ptr<RItem> GetItem(RUnit* unit);
    // The first pickable weapon on the ground within the monster's sight, when it is of the
    // monster's weapon pool; null otherwise (none lie there yet).
    static engine::SceneObject* FindWeapon(const RNPC& npc);
};

}  // namespace Ruvan
