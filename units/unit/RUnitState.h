#pragma once

#include <cstdint>

namespace Ruvan {

// A unit's state flags; every Initialize of the unit makes a new one.
class RUnitState {
  public:
    // How the unit moves now; written by the movement tasks, read by the hero's aiming.
    enum class MoveType : std::int32_t { Marching = 0, Pursuit = 1, Flee = 2, Wander = 3, Follow = 4 };

    // A unit not yet initialised is invincible.
    RUnitState() = default;
    // The state of a freshly initialised unit: nothing set but the phantom flag.
    explicit RUnitState(bool phantom);

    bool isInWalking = false;
    bool isBeHit = false;
    bool isDead = false;
    bool isInvincible = true;
    bool isPhantom = false;
    MoveType moveType = MoveType::Marching;
};

}  // namespace Ruvan
