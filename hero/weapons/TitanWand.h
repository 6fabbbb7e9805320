#pragma once

#include <cstdint>

#include "hero/weapons/RWeapon.h"

namespace Ruvan {

// The charging wand 20108: its shot's damage, knockback and lifetime grow with the charge ratio
// (the charge time over the row's Cooldown), and its size and speed with the hero's shot paths.
// Its damage replaces the factory's, so super mode and the Overload rune do not double it.
class TitanWand : public RWeapon {
  public:
    // The charge ratio at which the damage growth (and the hero's slow-down) tops out.
    static constexpr float MAX_SLOWDOWN_PERCENT = 10.0f;
    static constexpr float _MaxSizeMult = 5.0f;
    static constexpr float _MaxPathCount = 15.0f;

    // The charged shot of `unit` from startPos along dir at charge ratio chargePercent.
    void Fire(RUnit* unit, const Vector3& startPos, const Vector3& dir, float chargePercent);
    // The damage at that charge ratio, kept as a multiple of the uncharged damage in
    // preDamageMult: 0.2 N + 0.8 N c f, with f 1 up to c = 1, then 1.4 rising to 5 at
    // MAX_SLOWDOWN_PERCENT, 5 beyond.
    float CalculateDamage(float chargePercent);
    // N: the uncharged damage of the hero's shot with this wand.
    float GetNormalDamage() const;

    // The damage multiple of the last CalculateDamage; 0 after a shot.
    float preDamageMult = 0.0f;
    // The world text the hero shows the multiple in.
    std::int32_t popupId = 0;
};

}  // namespace Ruvan
