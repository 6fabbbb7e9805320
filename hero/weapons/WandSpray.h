#pragma once

#include "engine/core/Math.h"

namespace Ruvan {

class RPlayer;
class RUnit;

// What the wands that spread their shots share: the hero's number of shot paths and the random
// turn and speed of each shot of a spray.
class WandSpray {
  public:
    using Vector3 = engine::Vector3;

    // P: the hero's paths forward, sideways, angled and backward; 1 for a hero with no extra paths.
    static int PathCount(const RPlayer& hero);
    // `dir` turned about the up axis by `yaw` degrees, then about the shooter's right axis by
    // `pitch` degrees (a negative pitch lifts it), normalized.
    static Vector3 Turn(const RUnit& shooter, const Vector3& dir, float yaw, float pitch);
    // One shot of a rising spray: turned by a random yaw within +-halfWidth and lifted by up to 10
    // degrees.
    static Vector3 RisingDirection(const RUnit& shooter, const Vector3& dir, float halfWidth);
    // The speed of the shot at `g` (its place in the spray, 0 to 1 from first to last): changed by a
    // random amount from -half its speed up to half its speed times (1 - g), so later shots vary less.
    static float SprayedSpeed(float speed, float g);
};

}  // namespace Ruvan
