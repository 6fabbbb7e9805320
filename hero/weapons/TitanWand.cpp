/*
 * Fires one shot whose factory damage, knockback and duration are then overwritten by values that
 * follow the charge. CalculateDamage also stores the ratio to normal damage in preDamageMult,
 * which Fire resets to 0 once a shot is made.
 */
#include "hero/weapons/TitanWand.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "framework/data/RDataSaver.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/player/RPlayer.h"
#include "hero/stats/NumAlgorithm.h"
#include "hero/weapons/WandSpray.h"
#include "units/unit/RUnit.h"

namespace Ruvan {

// Reads the hero instance, whoever wields the wand; without a hero only the weapon's own terms
// count.
float TitanWand::GetNormalDamage() const {
    const RPlayer* hero = RPlayer::Instance();
    const float damageUps = hero != nullptr ? hero->damageUps : 0.0f;
    const float flatDamageUps = hero != nullptr ? hero->flatDamageUps : 0.0f;
    const float damageMultiplier = hero != nullptr ? hero->damageMultiplier : 0.0f;
    return NumAlgorithm::GetDamage(damageUps + data.DamageUps, flatDamageUps + data.FlatDamageUps,
                                   damageMultiplier + data.DamageMultiplier);
}

float TitanWand::CalculateDamage(float chargePercent) {
    const float c = chargePercent;
    // No charge gives 0.2 n, half a charge 0.6 n and a full one exactly n. At MAX_SLOWDOWN_PERCENT
    // the factor f reaches 5 and stays there.
    const float f = c <= 1.0f                  ? 1.0f
                    : c > MAX_SLOWDOWN_PERCENT ? 5.0f
                                               : c / MAX_SLOWDOWN_PERCENT * 4.0f + 1.0f;
    const float n = GetNormalDamage();
    const float damage = 0.2f * n + 0.8f * n * c * f;
    // The curve never gives 0, so the multiple is defined.
    preDamageMult = damage / n;
    return damage;
}

void TitanWand::Fire(RUnit* unit, const Vector3& startPos, const Vector3& dir, float chargePercent) {
    const RPlayer* hero = AsHero(unit);
    const float m =
        hero != nullptr
            ? static_cast<float>(WandSpray::PathCount(*hero) - 1) / _MaxPathCount * _MaxSizeMult + 1.0f
            : 1.0f;
    RHitObject* h = Shoot(unit, startPos, dir);
    if (h == nullptr) return;
    const RHitObjectDataData& row = RDataSaver::RHitObjectDataDic().Get(data.RHitObjectType);
    const float c = chargePercent;
    h->attackDamage = CalculateDamage(c);
    // With KnockbackUps of 3, a charge of 0.5 gives 2, and charges from 5 up give 11.
    h->knockback = (data.KnockbackUps - 1.0f) * std::min(5.0f, c) + 1.0f;
    h->duration = (row.duration - 0.05f) * std::min(1.0f, c) + 0.05f;
    // Dividing by _MaxSizeMult takes the size factor out again, leaving the extra paths' share of
    // _MaxPathCount.
    const float extra = (m - 1.0f) / _MaxSizeMult * h->speed;
    const float oldSpeed = h->speed;
    h->speed += extra;
    // Faster but no farther.
    if (extra > 0.0f) h->duration *= oldSpeed / h->speed;
    h->colliderData.radius *= m;
    if (engine::Transform* t = h->GetTransform(); t != nullptr) t->SetLocalScale(Vector3(m));
    preDamageMult = 0.0f;
}

}  // namespace Ruvan
