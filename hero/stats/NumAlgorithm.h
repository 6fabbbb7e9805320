#pragma once

namespace Ruvan {

// The hero's stat curves: upgrade points (sums of item columns, so fractional and possibly below
// zero) to the numbers a battle uses. Above zero the returns diminish, below it they fall gently,
// both branches meet at zero, and every result is clamped. Pure and allocation-free: the hero asks
// for them every frame.
class NumAlgorithm {
  public:
    // Move speed in world units per second, within [2, 12]; about 5.5 at 0 points.
    static float GetSpeed(float SU);
    // Damage of one ranged shot from damage points, a flat bonus and a multiplier, within
    // [0.1, 200]; 2 at (0, 0, 1).
    static float GetDamage(float DU, float FDU, float DM);
    // Seconds between two ranged shots, within [0.1, 5]; 1 / 1.8 at 0 points, the reference
    // interval of a wand's charge.
    static float GetRangeAttackRate(float RU);
};

}  // namespace Ruvan
