#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/RTableColumn.h"

namespace Ruvan {

// One kind of hit object: every projectile, swing, area, beam and trap.
struct RHitObjectDataData {
    std::int32_t RHitObjectType = 0;
    std::string Name;
    std::string prefabName;
    std::string hitEffectName;
    float radius = 0.0f;
    // Half extents x, y, z; always three values.
    std::vector<float> size;
    float angle = 0.0f;
    std::int32_t colliderType = 0;
    std::int32_t moveType = 0;
    float speed = 0.0f;
    float duration = 0.0f;
    float attackSpeed = 0.0f;
    std::int32_t TargetCount = 0;
    std::int32_t TargetType = 0;
    float trackLevel = 0.0f;
    std::int32_t subItem = 0;
    std::int32_t subItemCount = 0;

    using Key = std::int32_t;
    Key GetKey() const { return RHitObjectType; }
    static const std::vector<RTableColumn<RHitObjectDataData>>& Columns();
};

}  // namespace Ruvan
