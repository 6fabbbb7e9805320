#pragma once

namespace Ruvan {

// The weapons on the ground: those dropped by the hero and by monsters, and those thrown in a store.
// So far the clearing of the ground, which the unit manager calls; still to come: dropping, picking
// up and selling weapons.
class DropWeaponManager {
  public:
    // Every weapon on the ground destroyed (none lie there yet).
    static void DestoryAllWeapon();
};

}  // namespace Ruvan
