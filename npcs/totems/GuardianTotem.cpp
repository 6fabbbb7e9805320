/*
 * Shoots from a fixed height above its own position at the raised alert point. BeCollide drops the
 * hit without calling the base, so a hit arriving there cannot lead to Die; that call has to come
 * from elsewhere.
 */
#include "npcs/totems/GuardianTotem.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "framework/render/RRenderUtils.h"
#include "hero/weapons/RWeapon.h"
#include "npcs/totems/ShootingTotemRules.h"

namespace Ruvan {

void GuardianTotem::Initialize(const RUnitDataData& data) {
    RNPC::Initialize(data);
}

bool GuardianTotem::BeCollide(RHitObject* /*hitObject*/, engine::Collider* /*collider*/) {
    return false;
}

void GuardianTotem::Die() {
    if (unitState.isDead) return;
    StopAsDead();
    RRenderUtils::SpawnParticle(kDestroyEffect, true, nullptr, true, GetTransform().GetPosition(), false);
    MarkDespawn();
}

void GuardianTotem::Attack() {
    if (weapon == nullptr || !GetIsAlert()) return;
    const Vector3 start = GetTransform().GetPosition() + Vector3(0.0f, kShotHeight, 0.0f);
    // The direction is measured from the raised start, not from the totem's foot, so the line of
    // fire passes through the target point.
    weapon->Shoot(this, start, engine::SafeNormalize(ShootingTotemRules::RaisedAlertPos(*this) - start));
}

STONETOWER_COMPONENT(GuardianTotem, c) {
    c.Base<RNPC>();
}

}  // namespace Ruvan
