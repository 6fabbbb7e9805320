/*
 * Sets up a boss's special-attack cooldowns, drops a pool item where the boss stands, and spawns a
 * ground marker at a fixed height.
 */
#include "npcs/bosses/BossRules.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "framework/render/RRenderUtils.h"
#include "items/drops/DropItemManager.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

void BossRules::SetCooldowns(RNPC& boss, std::vector<float> cooldowns) {
    // The size must be read before the move below; three cooldowns give three timers at 0.
    boss._specialAttackTimer.assign(cooldowns.size(), 0.0f);
    boss._specialAttackCD = std::move(cooldowns);
}

std::int32_t BossRules::DropPoolItem(const RNPC& boss, RItemManager::RItemPoolTypeEnum pool) {
    return DropItemManager::CreateDropItem(boss.GetObject().GetTransform().GetPosition(), pool);
}

void BossRules::PlaceGroundMarker(const engine::Vector3& at) {
    RRenderUtils::SpawnParticle(kGroundMarker, true, nullptr, true,
                                engine::Vector3(at.x, kGroundMarkerHeight, at.z), false);
}

}  // namespace Ruvan
