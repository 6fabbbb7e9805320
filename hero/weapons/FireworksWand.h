#pragma once

#include "hero/weapons/RWeapon.h"

namespace Ruvan {

// The fireworks wand 20117: one shot per shot path of the hero in a random rising fan, wider with
// more paths up to the row's Spread (plus the hero's spread).
class FireworksWand : public RWeapon {
  public:
    // The fan of `unit` from startPos along dir: the hero's P shots, one for other units.
    void Fire(RUnit* unit, const Vector3& startPos, const Vector3& dir);
};

}  // namespace Ruvan
