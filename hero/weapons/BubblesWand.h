#pragma once

#include "hero/weapons/RWeapon.h"

namespace Ruvan {

// The bubbles wand 20116: one big bubble, bigger and pushing harder with every extra shot path of
// the hero, thrown harder when the shooter walks along it. A hero's swing can bat it back.
class BubblesWand : public RWeapon {
  public:
    static constexpr float _MaxSizeMult = 4.0f;
    static constexpr float _MaxPathCount = 15.0f;

    // The bubble of `unit` from startPos along dir, turned at random within the row's Spread (plus
    // the hero's spread).
    void Fire(RUnit* unit, const Vector3& startPos, const Vector3& dir);
};

}  // namespace Ruvan
