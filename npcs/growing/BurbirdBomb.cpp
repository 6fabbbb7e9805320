/*
 * Makes the egg burst as part of its death: effect first, then the hit object, then the base
 * death. Set-up is the growing unit's own.
 */
#include "npcs/growing/BurbirdBomb.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "framework/render/RRenderUtils.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"

namespace Ruvan {

void BurbirdBomb::Initialize(const RUnitDataData& data) {
    RGrowingNPC::Initialize(data);
}

void BurbirdBomb::Die() {
    if (unitState.isDead) return;
    const Vector3 position = GetTransform().GetPosition();
    RRenderUtils::SpawnParticle(kBurstEffect, true, nullptr, true,
                                position + Vector3(0.0f, RHitObjectManager::STANDARD_HEIGHT, 0.0f), false,
                                true, Vector3(0.0f), true, Vector3(kBurstEffectScale));
    // The hit object is created while the egg does not yet count as dead, because RNPC::Die comes
    // after it. Without a weapon the effect and the death still happen.
    if (const std::shared_ptr<RWeapon> burst = RItemManager::CreateWeapon(kBurstWeapon, false);
        burst != nullptr)
        burst->CreateHitObject(this, Vector3(0.0f));
    RNPC::Die();
}

STONETOWER_COMPONENT(BurbirdBomb, c) {
    c.Base<RGrowingNPC>();
}

}  // namespace Ruvan
