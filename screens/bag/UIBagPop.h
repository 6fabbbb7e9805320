#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/ui/RUIBase.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class TextMesh;
class Transform;
}  // namespace engine

namespace Ruvan {

class ActiveItemBagDrag;
class PassiveItemClick;
class WeaponDrag;

// The bag screen: three tabs (weapons, items, status) drawn anew from the hero's lists at every
// redraw, and the bag's capacity (unlocked weapon cells, item cells and ring slots) which the
// pick-ups, the store and the hero ask before the hero takes an item.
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
    // Every passive icon back to the pool; the status tab builds them again when drawn.
    static void ResetStatusCard();
    // How often the icons were reset.
    static std::int32_t& StatusCardResets();
    // Passive item id -> its icon on the status tab.
    static std::map<std::int32_t, engine::Ref<PassiveItemClick>>& passiveItemDic();
    // The card lists: the bag's weapon cells in order, the four ring cards, the hand cards, and the
    // item cards (the three HUD slot cards first, then the item cells).
    static std::vector<engine::Ref<WeaponDrag>>& WeaponContents();
    static std::vector<engine::Ref<WeaponDrag>>& equipments();
    static engine::Ref<WeaponDrag>& meleeWeaponDrag();
    static engine::Ref<WeaponDrag>& rangeWeaponDrag();
    static std::vector<engine::Ref<ActiveItemBagDrag>>& ActiveItemContents();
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
    // Game time runs again; closing the bag after a lost run starts a new one.
    void OnHide(bool hasAnim) override;
    std::vector<std::string> ChildrenAskedFor() const override;

    // The tabs: weapons 0, items 1, status 2. Choosing the tab on show redraws nothing.
    void ToWeaponPanel() { ToPanel(0); }
    void ToItemPanel() { ToPanel(1); }
    void ToStatusPanel() { ToPanel(2); }
    // The status tab's two panels: the short numbers and the detailed ones.
    void SwitchStatusPanelMode();
    std::int32_t currentPageIndex = 0;

    // Cells per row of the two grids, and a cell's size.
    static constexpr std::int32_t kGridColumns = 5;
    static constexpr float kCellSize = 150.0f;

    // The status texts (see DrawStatus), the passive icons' parent.
    engine::Ref<engine::TextMesh> statusText1, statusText2, statusText3, basicText, damageText, rateText;
    engine::Ref<engine::SceneObject> statusContent;

  private:
    void ToPanel(std::int32_t index);
    void ShowPage();
    void BindCards();
    void DrawWeapons();
    void DrawItems();
    void DrawStatus();
    // Every cell of a grid back to the pool.
    static void EmptyGrid(engine::Transform* grid);
    // Spawns a cell into a grid at position `i` of its rows.
    static engine::SceneObject* SpawnCell(const char* prefab, engine::Transform* grid, std::int32_t i);

    std::array<engine::Ref<engine::SceneObject>, 3> _pages;
    std::array<engine::Ref<engine::Button>, 3> _tabButtons;
    engine::Ref<engine::TextMesh> _guideWeapon, _guideItem;
    engine::Ref<engine::SceneObject> _statusMode1, _statusMode2;
    engine::Ref<engine::SceneObject> _weaponGrid, _itemGrid;
};

}  // namespace Ruvan
