/*
 * Converts between a cell index of the totem grid and a point on the arena floor. The two
 * directions share the spacings, so a cell's own point maps back to its index.
 */
#include "items/totems/TotemSlot.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "units/unit/RUnit.h"

namespace Ruvan {

engine::Vector3 TotemSlot::GetSlotPosition(std::int32_t index) {
    const std::int32_t column = index % Col;
    const std::int32_t row = index / Col;
    const float x = column == 1 ? 0.0f : column == 0 ? -ColSpacing : ColSpacing;
    // Index 5 is column 2, row 1: x is 3.5 and z is 11 x 2 - 1 = 21.
    return {x, 0.0f, RowSpacing * static_cast<float>(row + 1) - 1.0f};
}

std::int32_t TotemSlot::GetSlotIndexAt(const engine::Vector3& position) {
    // The small offset keeps a point exactly on a border in the nearer row: z 11 gives floor(10.99
    // / 11) = 0. Nothing is clamped, so the point must lie on the grid; z 34 would give row 3.
    const auto row = static_cast<std::int32_t>(std::floor((position.z - 0.01f) / RowSpacing));
    const std::int32_t column = position.x < -ColSpacing / 2.0f ? 0 : position.x > ColSpacing / 2.0f ? 2 : 1;
    return column + row * Col;
}

std::int32_t TotemSlot::GetTotemSlotIndex(const RUnit& totem) {
    return GetSlotIndexAt(totem.GetTransform().GetPosition());
}

}  // namespace Ruvan
