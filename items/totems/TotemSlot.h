#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Ruvan {

class RUnit;

// One cell of the 3 x 3 totem grid laid over the arena floor: whether it is unlocked and which unit
// stands on it. Cell index = column + 3 x row; columns run from left (x < 0) to right, rows from
// the stone tower (small z) to the far edge.
class TotemSlot {
  public:
    static constexpr std::int32_t Row = 3;
    static constexpr std::int32_t Col = 3;
    static constexpr float RowSpacing = 11.0f;
    static constexpr float ColSpacing = 3.5f;

    // The floor point of a cell: x -3.5, 0 or 3.5 by column, depth 10, 21 or 32 by row.
    static engine::Vector3 GetSlotPosition(std::int32_t index);
    // The cell a position falls in (a unit seated again from a saved run).
    static std::int32_t GetSlotIndexAt(const engine::Vector3& position);
    static std::int32_t GetTotemSlotIndex(const RUnit& totem);

    bool isEnabled = false;
    std::int32_t slotLevel = 0;
    engine::Ref<RUnit> totem;
};

}  // namespace Ruvan
