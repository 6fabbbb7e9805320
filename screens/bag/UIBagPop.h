#pragma once

#include <cstdint>

#include "framework/ui/RUIBase.h"

namespace Ruvan {

// The bag screen. So far its room tests for weapons and active items, which the pick-ups ask; the screen
// itself, its cards, cells and unlocking come with the bag work.
class UIBagPop : public RUIBase {
  public:
    static constexpr std::int32_t kStartWeaponGrid = 5;

    // Unlocked weapon cells: 5 at the start of a run.
    static std::int32_t& NumWeaponGrid();
    // The bag of weapons has a free cell.
    static bool CheckWeaponCapacity();

    static constexpr std::int32_t kStartItemGrid = 5;
    // The HUD's item slots, which come before the bag's item cells.
    static constexpr std::int32_t kHudItemSlots = 3;
    // Unlocked active-item cells besides the HUD's slots: 5 at the start of a run.
    static std::int32_t& NumItemGrid();
    // The HUD's slots and the item cells have room for one more active item.
    static bool CheckItemCapacity();

    // The tabs: weapons 0, items 1, status 2. A tab that is current already changes nothing; the
    // pages themselves come with the bag.
    void ToWeaponPanel() { currentPageIndex = 0; }
    void ToItemPanel() { currentPageIndex = 1; }
    void ToStatusPanel() { currentPageIndex = 2; }
    std::int32_t currentPageIndex = 0;

    // A run's end: the status card's passive icons (drawn with the bag) and the cells unlocked.
    void ResetStatusCard() {}
    void ResetBagCapacity();
};

}  // namespace Ruvan
