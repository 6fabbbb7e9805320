/*
 * Before each base shot, Shoot writes either the saved elemental values or plain ones into `data`.
 * It only raises a flag for an elemental shot; the clock restarts in SetLastElementalBulletTime,
 * so every shot of one volley can still be elemental.
 */
#include "hero/weapons/ElementalRangedWeapon.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "units/unit/RUnit.h"

namespace Ruvan {

bool ElementalRangedWeapon::Init(std::int32_t type) {
    if (!RWeapon::Init(type)) return false;
    _hitObjType = data.RHitObjectType;
    _fireDmg = data.FireDmg;
    _iceDmg = data.IceDmg;
    _elecDmg = data.ElecDmg;
    _lastElementalBulletTime = 0.0f;
    _isShootElementalBullet = false;
    return true;
}

// The first element with damage picks the resistance, in the order fire, ice, electric. A Cooldown
// of 2 with a resistance of 20 gives 1.6.
float ElementalRangedWeapon::GetCooldown(const RUnit& unit) const {
    const float r = _fireDmg > 0.0f   ? unit.fireResist
                    : _iceDmg > 0.0f  ? unit.iceResist
                    : _elecDmg > 0.0f ? unit.elecResist
                                      : 0.0f;
    const float cooldown = data.Cooldown;
    return r > 0.0f ? std::max(cooldown - 0.02f * r, kMinCooldown) : cooldown;
}

RHitObject* ElementalRangedWeapon::Shoot(RUnit* unit, const Vector3& startPos, const Vector3& dir) {
    if (unit == nullptr) return nullptr;
    if (engine::Time::GetTime() - _lastElementalBulletTime < GetCooldown(*unit)) {
        // Other classes keep their current type here and lose only the elements.
        if (GetClass() == ClassEnum::Wand) {
            data.RHitObjectType = kPlainWandShot;
        } else if (GetClass() == ClassEnum::Bow) {
            data.RHitObjectType = kPlainArrow;
        }
        data.FireDmg = data.IceDmg = data.ElecDmg = 0.0f;
    } else {
        data.RHitObjectType = _hitObjType;
        data.FireDmg = _fireDmg;
        data.IceDmg = _iceDmg;
        data.ElecDmg = _elecDmg;
        _isShootElementalBullet = true;
    }
    return RWeapon::Shoot(unit, startPos, dir);
}

void ElementalRangedWeapon::SetLastElementalBulletTime() {
    // Without the flag, plain volleys would keep pushing the cooldown forward.
    if (_isShootElementalBullet) _lastElementalBulletTime = engine::Time::GetTime();
    _isShootElementalBullet = false;
}

}  // namespace Ruvan
