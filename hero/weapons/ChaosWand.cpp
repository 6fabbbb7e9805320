/*
 * Turns one charged release into a loop of shots, rewriting the shared row `data` before each
 * Shoot so that the factory picks up that bullet's type and element. Init has to run first,
 * because it saves the elemental damages that Fire clears again and again.
 */
#include "hero/weapons/ChaosWand.h"

#include <algorithm>
#include <cmath>

#include "engine/services/Random.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/WandSpray.h"
#include "units/unit/RUnit.h"

namespace Ruvan {
namespace {

// A resistance of 45 gives 30 and a negative one gives 0, so three chances add up to 90 at most
// and plain bullets keep at least 10 percent.
float Chance(float resist) {
    return resist > 0.0f ? std::min(ChaosWand::kMaxElementChance, resist) : 0.0f;
}

}  // namespace

bool ChaosWand::Init(std::int32_t type) {
    if (!RWeapon::Init(type)) return false;
    _fireDmg = data.FireDmg;
    _iceDmg = data.IceDmg;
    _elecDmg = data.ElecDmg;
    return true;
}

void ChaosWand::Fire(RUnit* unit, const Vector3& startPos, const Vector3& dir, float chargePercent) {
    if (unit == nullptr) return;
    const RPlayer* shooter = AsHero(unit);
    const float a =
        shooter != nullptr ? 5.0f * static_cast<float>(WandSpray::PathCount(*shooter)) + 10.0f : 10.0f;
    const float b = shooter != nullptr ? std::max(0.0f, shooter->spread) + 10.0f : 10.0f;
    // The hero's resistances set the chances, whoever fires.
    const RPlayer* hero = RPlayer::Instance();
    const float pf = hero != nullptr ? Chance(hero->fireResist) : 0.0f;
    const float pi = hero != nullptr ? Chance(hero->iceResist) : 0.0f;
    const float pe = hero != nullptr ? Chance(hero->elecResist) : 0.0f;

    // Three paths give a = 25, so a charge of 0.5 makes floor(12.5) = 12 bullets.
    const int n = static_cast<int>(std::floor(a * std::min(chargePercent, 1.0f)));
    for (int i = 0; i < n; ++i) {
        const float g = static_cast<float>(i + 1) / static_cast<float>(n);
        const Vector3 direction = WandSpray::RisingDirection(*unit, dir, b * g);
        const float r = engine::Random::Range(0.0f, 100.0f);
        data.FireDmg = data.IceDmg = data.ElecDmg = 0.0f;
        // One roll is cut into adjoining bands: with 30 fire and 20 ice, a roll of 35 is ice.
        if (r < pf) {
            data.RHitObjectType = kFireBullet;
            data.FireDmg = _fireDmg;
        } else if (r < pf + pi) {
            data.RHitObjectType = kIceBullet;
            data.IceDmg = _iceDmg;
        } else if (r < pf + pi + pe) {
            data.RHitObjectType = kElecBullet;
            data.ElecDmg = _elecDmg;
        } else {
            data.RHitObjectType = kPlainBullet;
        }
        RHitObject* h = Shoot(unit, startPos, direction);
        if (h == nullptr) continue;
        h->speed = WandSpray::SprayedSpeed(h->speed, g);
    }
}

}  // namespace Ruvan
