#pragma once

#include <cstdint>

#include "engine/ui/Color.h"

namespace Ruvan {

// The tints of item names and prices by rarity.
class RarityColors {
  public:
    // Common white, Rare cyan, Epic magenta, Legendary yellow; `current` for any other rarity.
    static engine::Color Of(std::int32_t rarity, const engine::Color& current);
};

}  // namespace Ruvan
