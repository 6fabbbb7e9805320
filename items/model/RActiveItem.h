#pragma once

#include <cstdint>

#include "items/model/RItem.h"

namespace Ruvan {

// An item used from the three item slots and paid for with mana.
class RActiveItem : public RItem {
  public:
    // Column ItemCategory of an active item: SummonOnGround needs a free spot where it is aimed.
    enum class CategoryEnum : std::int32_t { UnknownCategory = 0, SummonOnGround = 1 };

    // The mana one use costs: the whole part of the row's Cooldown, one less (at least 1) for a
    // Legendary item while the hero's manaCharge is 2 or more.
    std::int32_t GetCD() const;
};

}  // namespace Ruvan
