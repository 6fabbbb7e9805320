#pragma once

#include "engine/core/Math.h"

namespace Ruvan {

class RNPC;

// What the three shooting totems share.
class ShootingTotemRules {
  public:
    // The alert point with its height lifted to at least the shot height.
    static engine::Vector3 RaisedAlertPos(const RNPC& totem);
};

}  // namespace Ruvan
