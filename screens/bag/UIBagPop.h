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
