#pragma once

#include "engine/core/Math.h"
#include "units/unit/RUnit.h"

namespace Ruvan {

// The base of every monster and player-side unit but the walls. Its alert, target, special-attack
// cooldowns, behaviour tree, weapon, death and loot are not built yet: so far the sight and home
// point that the arena and the totem grid read.
class RNPC : public RUnit {
  public:
    // The sight radius from the unit table.
    float sight = 0.0f;
    // The unit's home point, which it returns to or guards.
    engine::Vector3 BornPos{0.0f};
};

}  // namespace Ruvan
