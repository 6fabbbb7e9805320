/*
 * Throws its weapon at the alert point, while hits are refused before the base class sees them.
 * Death shows one effect and flags the unit for despawn.
 */
#include "npcs/totems/MagmaTotem.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "framework/render/RRenderUtils.h"
#include "hero/weapons/RWeapon.h"
#include "npcs/totems/ShootingTotemRules.h"

namespace Ruvan {

void MagmaTotem::Initialize(const RUnitDataData& data) {
    RNPC::Initialize(data);
}

bool MagmaTotem::BeCollide(RHitObject* /*hitObject*/, engine::Collider* /*collider*/) {
    return false;
}

void MagmaTotem::Die() {
    if (unitState.isDead) return;
    StopAsDead();
    RRenderUtils::SpawnParticle(kDestroyEffect, true, nullptr, true, GetTransform().GetPosition(), false);
    MarkDespawn();
}

void MagmaTotem::Attack() {
    if (weapon == nullptr || !GetIsAlert()) return;
    // The alert point keeps its own height here, without the lift RaisedAlertPos gives the targets
    // of straight shots.
    weapon->Throw(this, GetAlertPos(), kLobHeight);
}

STONETOWER_COMPONENT(MagmaTotem, c) {
    c.Base<RNPC>();
}

}  // namespace Ruvan
