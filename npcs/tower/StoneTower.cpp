#include "npcs/tower/StoneTower.h"

#include <glm/geometric.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "framework/data/RUnitDataData.h"

namespace Ruvan {

void StoneTower::Initialize(const RUnitDataData& data) {
    RNPC::Initialize(data);
    buffRadius = data.Sight;
    colliderRadius = GetCapsuleRadius();
    zoneMod1 = zoneReset = zoneOverclock = zoneExtend = zoneOverload = 0;
    zoneDeathTrap = reactiveArmor = guardianDrone = forcedRecall = 0;
    isBuffRangeEnabled = false;
}

void StoneTower::Attack() {}

bool StoneTower::IsInEffectRange(const engine::Vector3& position) const {
    return glm::distance(GetTransform().GetPosition(), position) <= buffRadius;
}

STONETOWER_COMPONENT(StoneTower, c) {
    c.Base<RNPC>();
}

}  // namespace Ruvan
