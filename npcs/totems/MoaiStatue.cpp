/*
 * Changes only how the unit dies; hits go through the inherited handling. Death shows one effect
 * at the foot and one at melee height, then flags the unit for despawn.
 */
#include "npcs/totems/MoaiStatue.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "framework/render/RRenderUtils.h"
#include "hero/hitobjects/RHitObjectManager.h"

namespace Ruvan {

void MoaiStatue::Initialize(const RUnitDataData& data) {
    RNPC::Initialize(data);
}

void MoaiStatue::Die() {
    // Without this check a repeated call would spawn both effects again.
    if (unitState.isDead) return;
    StopAsDead();
    const Vector3 position = GetTransform().GetPosition();
    RRenderUtils::SpawnParticle(kBrokenEffect, true, nullptr, true, position, false);
    RRenderUtils::SpawnParticle(kBurstEffect, true, nullptr, true,
                                position + Vector3(0.0f, RHitObjectManager::MELEE_HEIGHT, 0.0f), false);
    MarkDespawn();
}

STONETOWER_COMPONENT(MoaiStatue, c) {
    c.Base<RNPC>();
}

}  // namespace Ruvan
