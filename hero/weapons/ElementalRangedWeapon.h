#pragma once

#include <cstdint>

#include "hero/weapons/RWeapon.h"

namespace Ruvan {

// Flame, frost and thunder wands and the elemental bows (20104-20106, 20300-20302): one volley of
// their element per cooldown, plain shots between. The cooldown is the row's Cooldown, shortened by
// the shooter's resistance to the element. Plain shots use the plain bullet of the class (1 for a
// wand, 3 for a bow). Its copy of the row holds the last shot's type and elements.
class ElementalRangedWeapon : public RWeapon {
  public:
    static constexpr std::int32_t kPlainWandShot = 1;
    static constexpr std::int32_t kPlainArrow = 3;
    // The shortest cooldown a resistance leaves.
    static constexpr float kMinCooldown = 0.5f;

    // The item's set-up, then the row's hit-object type and elements kept; no elemental shot yet.
    bool Init(std::int32_t type) override;
    // An elemental shot when the cooldown has passed since the last elemental volley, else a plain
    // one; then the shot as any weapon makes it.
    RHitObject* Shoot(RUnit* unit, const Vector3& startPos, const Vector3& dir) override;
    // After each volley: an elemental volley restarts the cooldown from now.
    void SetLastElementalBulletTime();

  private:
    // The cooldown for that shooter: Cooldown, less 0.02 per point of its resistance to the
    // element, at least kMinCooldown.
    float GetCooldown(const RUnit& unit) const;

    std::int32_t _hitObjType = 0;
    float _fireDmg = 0.0f;
    float _iceDmg = 0.0f;
    float _elecDmg = 0.0f;
    float _lastElementalBulletTime = 0.0f;
    bool _isShootElementalBullet = false;
};

}  // namespace Ruvan
