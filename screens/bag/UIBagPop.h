#pragma once

#include <cstdint>

#include "framework/ui/RUIBase.h"

namespace Ruvan {

// The bag screen. So far its room test for weapons, which the hero's pick-up asks; the screen
// itself, its cards, cells and unlocking come with the bag work.
class UIBagPop : public RUIBase {
  public:
    static constexpr std::int32_t kStartWeaponGrid = 5;

    // Unlocked weapon cells: 5 at the start of a run.
    static std::int32_t& NumWeaponGrid();
    // The bag of weapons has a free cell.
    static bool CheckWeaponCapacity();
};

}  // namespace Ruvan
