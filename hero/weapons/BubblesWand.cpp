/*
 * Fires one shot through the base weapon, then enlarges the returned object and adds knockback by
 * the hero's extra shot paths. Other units get the plain size.
 */
#include "hero/weapons/BubblesWand.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/WandSpray.h"
#include "units/unit/RUnit.h"

namespace Ruvan {

void BubblesWand::Fire(RUnit* unit, const Vector3& startPos, const Vector3& dir) {
    if (unit == nullptr) return;
    const RPlayer* hero = AsHero(unit);
    const float e = hero != nullptr ? static_cast<float>(WandSpray::PathCount(*hero) - 1) : 0.0f;
    // With four paths e is 3, so m is 3 / 15 * 4 + 1 = 1.8; with one path it stays 1.
    const float m = e / _MaxPathCount * _MaxSizeMult + 1.0f;
    const float s = data.Spread + (hero != nullptr ? std::max(0.0f, hero->spread) : 0.0f);
    RHitObject* h = Shoot(unit, startPos, WandSpray::Turn(*unit, dir, engine::Random::Range(-s, s), 0.0f));
    if (h == nullptr) return;
    h->colliderData.radius *= m;
    if (engine::Transform* t = h->GetTransform(); t != nullptr) t->SetLocalScale(Vector3(m));
    h->knockback += e;
    // The shooter's walk along the bubble throws it harder.
    const float d = glm::dot(h->dir, engine::SafeNormalize(unit->GetVelocity()));
    // Both vectors are directions, so d depends on heading and not on walking speed; sideways or
    // backward movement adds nothing.
    if (d > 0.0f) {
        h->speed += 2.0f * d;
        h->knockback += 3.0f * d;
        h->attackDamage += d;
    }
}

}  // namespace Ruvan
