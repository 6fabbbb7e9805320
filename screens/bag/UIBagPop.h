#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/ui/RUIBase.h"

namespace engine {
class Image;
}  // namespace engine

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
    static constexpr std::int32_t MaxWeaponGrid = kMaxGrid;
    static constexpr std::int32_t MaxActiveItemGrid = kMaxGrid;
    static constexpr std::int32_t MaxRingSlot = kMaxRingSlot;
    static constexpr std::int32_t DefaultWeaponGrid = kStartWeaponGrid;
    static constexpr std::int32_t DefaultActiveItemGrid = kStartActiveItemGrid;
    static constexpr std::int32_t DefaultRingSlot = kStartRingSlot;
    // Card addresses of the hands and the first ring slot.
    static constexpr std::int32_t kMeleeCard = 10000;
    static constexpr std::int32_t kRangeCard = 20000;
    static constexpr std::int32_t kRingCard = 30000;

    // The shared drag state of the cards: one drag at a time.
    static bool& Draging();
    static std::int32_t& draggingIndex();
    static std::int32_t& dropTargetIndex();
    // What the detail and operation pop-ups show: an item id and the card address it came from.
    static std::int32_t& SelectedItem();
    static std::int32_t& SelectedItemIndex();
    // The bag, once the screen manager has made it; null before.
    static UIBagPop* Instance();
    // Outside the bag's background (centred on the canvas origin), in canvas coordinates.
    static bool IsOutSideBag(engine::Vector2 pos);
    // Redraws what the current tab shows; the HUD's slots follow the item list.
    static void RefreshCard();
    // The bag's background size that decides what counts as outside (the template's "bg").
    static engine::Vector2& BagSize();
    // The drag image under the finger: shown with a card's picture, moved to a screen point (the
    // canvas point it stands at returned; red outside the bag), hidden and cleared.
    static void ShowDragImage(const std::string& sprite);
    static engine::Vector2 MoveDragImage(engine::Vector2 screen);
    static void HideDragImage();

    // The drag image, set on the template.
    engine::Ref<engine::Image> ShowTexture;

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

    void OnInit(RUIManager::UINameEnum name) override;
    void OnRefresh() override;
    // The bag outlives a run's reset of its state, so each showing makes it the instance again.
    void OnShow(const UIData* data) override;

    // The tabs: weapons 0, items 1, status 2. Drawing the pages' cards is still to come: a tab
    // change so far redraws only the HUD's item slots.
    void ToWeaponPanel() { ToPanel(0); }
    void ToItemPanel() { ToPanel(1); }
    void ToStatusPanel() { ToPanel(2); }
    std::int32_t currentPageIndex = 0;

  private:
    void ToPanel(std::int32_t index);
};

}  // namespace Ruvan
