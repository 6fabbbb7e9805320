#pragma once

#include <cstdint>

#include "hero/weapons/RWeapon.h"

namespace Ruvan {

// The charging wand 20114: on release a rising cone of bullets, more the longer the charge, each
// fire, ice, electric or plain at random by the hero's resistances (up to 30 % each). It writes each
// bullet's type and element into its copy of the row.
class ChaosWand : public RWeapon {
  public:
    static constexpr std::int32_t kPlainBullet = 20114;
    static constexpr std::int32_t kFireBullet = 20904;
    static constexpr std::int32_t kIceBullet = 20905;
    static constexpr std::int32_t kElecBullet = 20906;
    // The highest chance of an element, in percent.
    static constexpr float kMaxElementChance = 30.0f;

    // The item's set-up, then the row's elemental damages kept.
    bool Init(std::int32_t type) override;
    // The cone of `unit` from startPos along dir at charge ratio chargePercent: for the hero
    // floor((5 P + 10) min(c, 1)) bullets over a half-width of its spread + 10 degrees, for other
    // units floor(10 min(c, 1)) over 10 degrees; later bullets spread wider and vary less in speed.
    void Fire(RUnit* unit, const Vector3& startPos, const Vector3& dir, float chargePercent);

  private:
    float _fireDmg = 0.0f;
    float _iceDmg = 0.0f;
    float _elecDmg = 0.0f;
};

}  // namespace Ruvan
