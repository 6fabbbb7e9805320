/*
 * Shoots at the raised alert point from a start moved slightly toward it and set to a fixed
 * height. Hits are refused without reaching the base class, and death only shows an effect and
 * flags the unit for despawn.
 */
#include "npcs/totems/LightTotem.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "framework/render/RRenderUtils.h"
#include "hero/weapons/RWeapon.h"
#include "npcs/totems/ShootingTotemRules.h"

namespace Ruvan {

void LightTotem::Initialize(const RUnitDataData& data) {
    RNPC::Initialize(data);
}

bool LightTotem::BeCollide(RHitObject* /*hitObject*/, engine::Collider* /*collider*/) {
    return false;
}

void LightTotem::Die() {
    if (unitState.isDead) return;
    StopAsDead();
    RRenderUtils::SpawnParticle(kDestroyEffect, true, nullptr, true, GetTransform().GetPosition(), false);
    MarkDespawn();
}

void LightTotem::Attack() {
    if (weapon == nullptr || !GetIsAlert()) return;
    const Vector3 position = GetTransform().GetPosition();
    const Vector3 target = ShootingTotemRules::RaisedAlertPos(*this);
    // The 0.3 step follows the slope to the target: with the target 3 away and 4 up, the start
    // moves just 0.18 sideways.
    Vector3 start = position + 0.3f * engine::SafeNormalize(target - position);
    // Replaces the height instead of adding to it, so the direction below must be taken
    // afterwards.
    start.y = kShotHeight;
    weapon->Shoot(this, start, engine::SafeNormalize(target - start));
}

STONETOWER_COMPONENT(LightTotem, c) {
    c.Base<RNPC>();
}

}  // namespace Ruvan
