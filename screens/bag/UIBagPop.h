#pragma once

#include <cstdint>

#include "framework/ui/RUIBase.h"

namespace Ruvan {

// The bag screen. So far its counts of unlocked cells and ring slots, their unlocking and the room
// tests for weapons and active items, which the pick-ups ask; the screen itself and its cards come with the
// bag work (ResetStatusCard has no cards to return yet).
class UIBagPop : public RUIBase {
  public:
    static constexpr std::int32_t kStartWeaponGrid = 5;
    static constexpr std::int32_t kStartActiveItemGrid = 5;
    static constexpr std::int32_t kStartRingSlot = 2;
    static constexpr std::int32_t kMaxGrid = 15;
    static constexpr std::int32_t kMaxRingSlot = 4;

    // Unlocked weapon cells: 5 at the start of a run.
    static std::int32_t& NumWeaponGrid();
    // The bag of weapons has a free cell.
    static bool CheckWeaponCapacity();
    // Unlocked active-item cells besides the three HUD slots: 5 at the start of a run.
    static std::int32_t& NumActiveItemGrid();
    // Unlocked ring slots: 2 at the start of a run.
    static std::int32_t& NumRingSlot();
    // One more weapon cell and active-item cell, unless either has reached 15.
    static void UnlockNewBagSlot();
    // One more ring slot, up to 4.
    static void UnlockNewRingSlot();
    // The passive-item cards are rebuilt when the bag next shows.
    static void ResetStatusCard();
    // How often the cards were reset (what the bag's status panel will read).
    static std::int32_t& StatusCardResets();
    // A run's end: the cells and ring slots of a run's start.
    static void ResetBagCapacity();

    // The HUD's item slots, which come before the bag's item cells.
    static constexpr std::int32_t kHudItemSlots = 3;
    // The HUD's slots and the item cells have room for one more active item.
    static bool CheckItemCapacity();

    // The tabs: weapons 0, items 1, status 2. The pages themselves come with the bag.
    void ToWeaponPanel() { currentPageIndex = 0; }
    void ToItemPanel() { currentPageIndex = 1; }
    void ToStatusPanel() { currentPageIndex = 2; }
    std::int32_t currentPageIndex = 0;
};

}  // namespace Ruvan
