#pragma once

#include "hero/weapons/RWeapon.h"

namespace Ruvan {

// The splinter wand 20113: one shot that splits, when it ends or bursts, into one splinter more
// than the hero has shot paths (two for other units), fanned by the splinter item's Spread.
class SplinterWand : public RWeapon {
  public:
    // The shot of `unit` from startPos along dir.
    void Fire(RUnit* unit, const Vector3& startPos, const Vector3& dir);
};

}  // namespace Ruvan
