/*
 * Runs the bag pop-up with its weapon, item and status pages, and keeps the run's slot counts and
 * the drag state outside any one pop-up. OnInit and OnShow make the newest copy the shared
 * Instance and bind its fixed cards; this must come before drawing, which fills those cards.
 * RefreshCard then redraws the current page from RPlayer's lists, sending the old cells back to
 * the pool and spawning new ones. A card's gridIndex tells which slot it stands for.
 */
#include "screens/bag/UIBagPop.h"

#include <cstdio>

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextMesh.h"
#include "framework/controls/ControlManager.h"
#include "framework/data/RDataSaver.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/singletons/RManagerState.h"
#include "hero/player/RPlayer.h"
#include "hero/stats/NumAlgorithm.h"
#include "hero/weapons/RWeapon.h"
#include "items/bag/ActiveItemBagDrag.h"
#include "items/bag/PassiveItemClick.h"
#include "items/bag/WeaponDrag.h"
#include "items/model/RActiveItem.h"
#include "screens/hud/UIGamingPage.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

// What the static methods share. It lives outside the pop-up, so the counts can be read and raised
// while no bag is open. Screens and cards are held as Refs and tested before use, since they can
// go away on their own.
struct State {
    // Run: the cells unlocked so far.
    std::int32_t NumWeaponGrid = UIBagPop::kStartWeaponGrid;
    // Bag cells only; the HUD's slots come on top, as CheckItemCapacity adds them.
    std::int32_t NumActiveItemGrid = UIBagPop::kStartActiveItemGrid;
    std::int32_t NumRingSlot = UIBagPop::kStartRingSlot;
    // Goes up by one with each ResetStatusCard.
    std::int32_t StatusCardResets = 0;
    bool Draging = false;
    std::int32_t draggingIndex = -1;
    std::int32_t dropTargetIndex = -1;
    // The item's id in the item table; SelectedItemView::Row looks it up there.
    std::int32_t SelectedItem = 0;
    std::int32_t SelectedItemIndex = -1;
    engine::Ref<UIBagPop> Instance;
    // One icon per distinct item id; further copies raise that icon's count.
    std::map<std::int32_t, engine::Ref<PassiveItemClick>> passiveItemDic;
    // Cards of the unlocked bag cells, rebuilt by DrawWeapons and matched to RPlayer::WeaponList
    // by position.
    std::vector<engine::Ref<WeaponDrag>> WeaponContents;
    // One entry per ring slot, empty where the template lacks the card, so that index i is still
    // ring i.
    std::vector<engine::Ref<WeaponDrag>> equipments;
    engine::Ref<WeaponDrag> meleeWeaponDrag;
    engine::Ref<WeaponDrag> rangeWeaponDrag;
    // The HUD's slots first, then the unlocked bag cells, in the order of RPlayer::ActiveItemList.
    std::vector<engine::Ref<ActiveItemBagDrag>> ActiveItemContents;

    // The background's size when the template has no "bg" (tests set it).
    engine::Vector2 BagSize{900.0f, 1300.0f};
};
RManagerState<State> state("UIBagPop");

constexpr std::int32_t kNoWeapon = static_cast<std::int32_t>(RItemManager::RItemTypeEnum::NoWeapon);
// The position here is the page's index: 0 weapons, 1 items, 2 status. The tab names below, the
// handlers in OnInit and the switch in RefreshCard rely on the same order.
constexpr const char* kPageNames[] = {"WeaponPage", "ItemPage", "StatusPage"};
constexpr const char* kTabNames[] = {"WeaponBtn", "ItemBtn", "StatusBtn"};

// Gives an empty reference when the child or its component is missing, so a template may leave
// parts out and the users just test for null.
template <typename T>
engine::Ref<T> Child(RUIBase& screen, const std::string& name) {
    engine::SceneObject* object = screen.GetObject(name);
    return engine::Ref<T>(object != nullptr ? object->GetComponent<T>() : nullptr);
}

// Null when the container is gone. EmptyGrid then does nothing, while SpawnCell passes the null on
// to the pool as the parent.
engine::Transform* Grid(const engine::Ref<engine::SceneObject>& object) {
    engine::SceneObject* o = object.Get();
    return o != nullptr ? &o->GetTransform() : nullptr;
}

void SetChildActive(engine::SceneObject& card, const char* child, bool active) {
    if (engine::Transform* t = card.GetTransform().Find(child); t != nullptr)
        t->GetObject().SetActive(active);
}

// A card's picture: the item's sprite, or hidden for no item.
void ShowPicture(engine::Image* picture, const std::string* sprite) {
    // The sprite comes as a pointer so that null can stand for "no item".
    if (picture == nullptr) return;
    picture->SetEnabled(sprite != nullptr);
    if (sprite != nullptr) picture->SetSprite(*sprite);
}

// A hand or ring card: the placeholder shows no picture.
void ShowSlot(WeaponDrag* card, const std::shared_ptr<RWeapon>& w) {
    if (card == nullptr) return;
    // The placeholder is stored on the card as well; just its picture is held back.
    card->weapon = w;
    const bool shown = w != nullptr && w->itemType != kNoWeapon;
    ShowPicture(card->bodyImg.Get(), shown ? &w->data.Name : nullptr);
    // Hand and ring cards show no lock icon; DrawWeapons sets it for bag cells from the weapon's
    // isLocked.
    card->SetLockIcon(false);
}

// A number with two decimals and a line end, as the status texts show them.
std::string Line(float value) {
    // Large enough for any float: the biggest has 39 digits before the point, and sign, point,
    // decimals, line end and terminator bring that to 46. A value of 1.5 becomes "1.50" and the
    // line end.
    char text[48];
    std::snprintf(text, sizeof text, "%.2f\r\n", static_cast<double>(value));
    return text;
}

// Adds to what is already shown, so DrawStatus clears the texts first; otherwise they would grow
// with each refresh.
void Append(const engine::Ref<engine::TextMesh>& text, const std::string& line) {
    if (engine::TextMesh* t = text.Get(); t != nullptr) t->SetText(t->GetText() + line);
}

void Clear(const engine::Ref<engine::TextMesh>& text) {
    if (engine::TextMesh* t = text.Get(); t != nullptr) t->SetText("");
}

}  // namespace

// Returned by reference, so callers can also set it; the upper limit is kept in UnlockNewBagSlot,
// not here.
std::int32_t& UIBagPop::NumWeaponGrid() {
    return state->NumWeaponGrid;
}

// Tells whether one more weapon fits: with 5 cells, 4 weapons give true and 5 give false. Weapons
// in the hands are separate and don't count.
bool UIBagPop::CheckWeaponCapacity() {
    return static_cast<std::int32_t>(RPlayer::WeaponList().size()) < state->NumWeaponGrid;
}

// Items fill the HUD's slots and the bag cells as one list, so the room is the sum of both.
bool UIBagPop::CheckItemCapacity() {
    return static_cast<std::int32_t>(RPlayer::ActiveItemList().size()) <
           kHudItemSlots + state->NumActiveItemGrid;
}

std::int32_t& UIBagPop::NumActiveItemGrid() {
    return state->NumActiveItemGrid;
}

std::int32_t& UIBagPop::NumRingSlot() {
    return state->NumRingSlot;
}

// The two grids grow together, and neither grows once one of them is full. Nothing is redrawn
// here; the new cell shows when its page is next drawn.
void UIBagPop::UnlockNewBagSlot() {
    if (state->NumWeaponGrid >= kMaxGrid || state->NumActiveItemGrid >= kMaxGrid) return;
    ++state->NumWeaponGrid;
    ++state->NumActiveItemGrid;
}

void UIBagPop::UnlockNewRingSlot() {
    if (state->NumRingSlot < kMaxRingSlot) ++state->NumRingSlot;
}

// Returns the icons to the pool before the map is cleared, because the map is what finds them. The
// counter goes up even when there were no icons.
void UIBagPop::ResetStatusCard() {
    ++state->StatusCardResets;
    for (auto& [id, icon] : state->passiveItemDic)
        if (PassiveItemClick* i = icon.Get(); i != nullptr) RSpawnPool::Despawn(&i->GetObject());
    state->passiveItemDic.clear();
}

std::map<std::int32_t, engine::Ref<PassiveItemClick>>& UIBagPop::passiveItemDic() {
    return state->passiveItemDic;
}
std::vector<engine::Ref<WeaponDrag>>& UIBagPop::WeaponContents() {
    return state->WeaponContents;
}
std::vector<engine::Ref<WeaponDrag>>& UIBagPop::equipments() {
    return state->equipments;
}
engine::Ref<WeaponDrag>& UIBagPop::meleeWeaponDrag() {
    return state->meleeWeaponDrag;
}
engine::Ref<WeaponDrag>& UIBagPop::rangeWeaponDrag() {
    return state->rangeWeaponDrag;
}
std::vector<engine::Ref<ActiveItemBagDrag>>& UIBagPop::ActiveItemContents() {
    return state->ActiveItemContents;
}

std::int32_t& UIBagPop::StatusCardResets() {
    return state->StatusCardResets;
}

// Puts back the three counts and nothing else: card lists, selection and the player's items stay
// as they are.
void UIBagPop::ResetBagCapacity() {
    state->NumWeaponGrid = kStartWeaponGrid;
    state->NumActiveItemGrid = kStartActiveItemGrid;
    state->NumRingSlot = kStartRingSlot;
}

bool& UIBagPop::Draging() {
    return state->Draging;
}
std::int32_t& UIBagPop::draggingIndex() {
    return state->draggingIndex;
}
std::int32_t& UIBagPop::dropTargetIndex() {
    return state->dropTargetIndex;
}
std::int32_t& UIBagPop::SelectedItem() {
    return state->SelectedItem;
}
std::int32_t& UIBagPop::SelectedItemIndex() {
    return state->SelectedItemIndex;
}
// Null until a bag has been initialised and again once it is gone, so the methods here test the
// result.
UIBagPop* UIBagPop::Instance() {
    return state->Instance.Get();
}
engine::Vector2& UIBagPop::BagSize() {
    return state->BagSize;
}

// Takes a point measured from the bag's centre. The live background's size wins over the stored
// one. At 900 by 1300 the limits are 450 and 650, so (460, 0) is outside while (450, 0), right on
// the edge, is inside.
bool UIBagPop::IsOutSideBag(engine::Vector2 pos) {
    engine::Vector2 size = state->BagSize;
    if (const UIBagPop* bag = Instance(); bag != nullptr)
        if (const engine::Transform* bg = bag->GetObject().GetTransform().Find("bg"); bg != nullptr)
            if (const auto* rect = bg->GetObject().GetComponent<engine::RectTransform>(); rect != nullptr)
                size = rect->GetRect().size;
    const engine::Vector2 half = size * 0.5f;
    return pos.x < -half.x || pos.x > half.x || pos.y < -half.y || pos.y > half.y;
}

void UIBagPop::ShowDragImage(const std::string& sprite) {
    UIBagPop* bag = Instance();
    engine::Image* image = bag != nullptr ? bag->ShowTexture.Get() : nullptr;
    if (image == nullptr) return;
    image->SetSprite(sprite);
    image->SetEnabled(true);
}

// Moves the drag picture under the pointer and returns the same point in canvas coordinates. The
// return value is good even without a bag or picture; without a canvas, the screen point comes
// back unchanged.
engine::Vector2 UIBagPop::MoveDragImage(engine::Vector2 screen) {
    engine::Vector2 local = screen;
    const engine::RectTransform* canvas = RUIManager::CanvasRT();
    if (canvas != nullptr)
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas, screen, local);
    UIBagPop* bag = Instance();
    engine::Image* image = bag != nullptr ? bag->ShowTexture.Get() : nullptr;
    if (image != nullptr) {
        if (auto* rect = image->GetObject().GetComponent<engine::RectTransform>(); rect != nullptr)
            rect->SetAnchoredPosition(local);
        // Red warns that the point is outside the bag, by the same IsOutSideBag test a caller can
        // apply to the returned point.
        image->SetColor(IsOutSideBag(local) ? engine::Color(1, 0, 0, 1) : engine::kWhite);
    }
    return local;
}

void UIBagPop::HideDragImage() {
    UIBagPop* bag = Instance();
    engine::Image* image = bag != nullptr ? bag->ShowTexture.Get() : nullptr;
    if (image == nullptr) return;
    image->SetEnabled(false);
    image->SetSprite("");
    // Takes back the red MoveDragImage may have left, so the next drag starts untinted.
    image->SetColor(engine::kWhite);
}

// Looks up the template's children once and keeps them; a missing one stays empty and is skipped
// later. The page then gets its first drawing, which needs the cards bound and the grids found.
void UIBagPop::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    // Set before the drawing below, since RefreshCard draws whichever bag Instance names.
    state->Instance = engine::Ref<UIBagPop>(this);
    if (engine::Transform* show = GetObject().GetTransform().Find("ShowTexture"); show != nullptr) {
        ShowTexture = engine::Ref<engine::Image>(show->GetObject().GetComponent<engine::Image>());
        if (engine::Image* image = ShowTexture.Get(); image != nullptr) image->SetEnabled(false);
    }
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        _pages[i] = engine::Ref<engine::SceneObject>(GetObject(kPageNames[i]));
        _tabButtons[i] = Child<engine::Button>(*this, kTabNames[i]);
    }
    // In page order, so that tabs[i] belongs to the button in _tabButtons[i].
    void (UIBagPop::*const tabs[])() = {&UIBagPop::ToWeaponPanel, &UIBagPop::ToItemPanel,
                                        &UIBagPop::ToStatusPanel};
    for (std::size_t i = 0; i < _tabButtons.size(); ++i)
        if (engine::Button* button = _tabButtons[i].Get(); button != nullptr) {
            // Old listeners are removed first; with two of them, one click would run the handler
            // twice.
            button->OnClick().Clear();
            button->OnClick().Add(this, tabs[i]);
        }
    if (auto button = Child<engine::Button>(*this, "StatusSwitchButton"); button) {
        button->OnClick().Clear();
        button->OnClick().Add(this, &UIBagPop::SwitchStatusPanelMode);
    }
    // The way out of the bag for a player.
    if (auto button = Child<engine::Button>(*this, "bt_Close"); button) {
        button->OnClick().Clear();
        button->OnClick().Add(static_cast<RUIBase*>(this), &RUIBase::ClosePopWindow);
    }
    statusText1 = Child<engine::TextMesh>(*this, "StatusText1");
    statusText2 = Child<engine::TextMesh>(*this, "StatusText2");
    statusText3 = Child<engine::TextMesh>(*this, "StatusText3");
    basicText = Child<engine::TextMesh>(*this, "BasicText");
    damageText = Child<engine::TextMesh>(*this, "DamageText");
    rateText = Child<engine::TextMesh>(*this, "RateText");
    statusContent = engine::Ref<engine::SceneObject>(GetObject("StatusContent"));
    _guideWeapon = Child<engine::TextMesh>(*this, "TextGuideWeapon");
    _guideItem = Child<engine::TextMesh>(*this, "TextGuideItem");
    _statusMode1 = engine::Ref<engine::SceneObject>(GetObject("PanelStatusMode1"));
    _statusMode2 = engine::Ref<engine::SceneObject>(GetObject("PanelStatusMode2"));
    _weaponGrid = engine::Ref<engine::SceneObject>(GetObject("WeaponGridContainer"));
    _itemGrid = engine::Ref<engine::SceneObject>(GetObject("ActiveItemGridContainer"));

    BindCards();
    ShowPage();
    RefreshCard();
}

// The shared card lists name this bag's fixed cards. A pop-up opened again while it is still
// hiding is a second copy, so the copy that shows takes the lists over.
void UIBagPop::BindCards() {
    state->meleeWeaponDrag = Child<WeaponDrag>(*this, "MeleeWeapon");
    state->rangeWeaponDrag = Child<WeaponDrag>(*this, "RangeWeapon");
    // Hand and ring cards get index constants of their own, ring i being kRingCard + i, while the
    // bag's weapon cells are numbered from 0.
    if (WeaponDrag* card = state->meleeWeaponDrag.Get(); card != nullptr) card->gridIndex = kMeleeCard;
    if (WeaponDrag* card = state->rangeWeaponDrag.Get(); card != nullptr) card->gridIndex = kRangeCard;
    state->equipments.clear();
    for (std::int32_t i = 0; i < RPlayer::NumEquipments; ++i) {
        // Template names count from 1 and slots from 0, so "Equipment1" is ring 0.
        engine::Ref<WeaponDrag> card = Child<WeaponDrag>(*this, "Equipment" + std::to_string(i + 1));
        if (WeaponDrag* c = card.Get(); c != nullptr) c->gridIndex = kRingCard + i;
        // Added even when empty, or the later rings would slide down and show the wrong equipment.
        // The item cards below follow the same rule.
        state->equipments.push_back(card);
    }
    state->ActiveItemContents.clear();
    for (std::int32_t i = 0; i < kHudItemSlots; ++i) {
        engine::Ref<ActiveItemBagDrag> card =
            Child<ActiveItemBagDrag>(*this, "ActiveItem" + std::to_string(i + 1));
        if (ActiveItemBagDrag* c = card.Get(); c != nullptr) c->gridIndex = i;
        state->ActiveItemContents.push_back(card);
    }
}

// Adds the names this class looks up to those of the base. Keep it in step with OnInit, BindCards
// and IsOutSideBag. The numbered cards are written out one by one, so raising NumEquipments or
// kHudItemSlots calls for new entries here.
std::vector<std::string> UIBagPop::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    children.insert(children.end(), {"bg",
                                     "ShowTexture",
                                     "WeaponPage",
                                     "ItemPage",
                                     "StatusPage",
                                     "WeaponBtn",
                                     "ItemBtn",
                                     "StatusBtn",
                                     "StatusText1",
                                     "StatusText2",
                                     "StatusText3",
                                     "BasicText",
                                     "DamageText",
                                     "RateText",
                                     "StatusContent",
                                     "TextGuideWeapon",
                                     "TextGuideItem",
                                     "PanelStatusMode1",
                                     "PanelStatusMode2",
                                     "StatusSwitchButton",
                                     "MeleeWeapon",
                                     "RangeWeapon",
                                     "Equipment1",
                                     "Equipment2",
                                     "Equipment3",
                                     "Equipment4",
                                     "ActiveItem1",
                                     "ActiveItem2",
                                     "ActiveItem3",
                                     "WeaponGridContainer",
                                     "ActiveItemGridContainer",
                                     "bt_Close"});
    return children;
}

// Takes Instance and the card lists again, as another copy may have claimed them since OnInit.
// This comes before the base's OnShow, so that anything drawn from there finds this bag's cards.
void UIBagPop::OnShow(const UIData* data) {
    state->Instance = engine::Ref<UIBagPop>(this);
    BindCards();
    RUIBase::OnShow(data);
    if (ControlManager* controls = ControlManager::Instance(); controls != nullptr) {
        controls->HideJoystick();
        if (controls->IsJoystick) controls->ShowJoystick();
    }
    RUIManager::HideSensorDialogs();
    // The same hint goes on the weapon and the item page: selling in the safe house, discarding
    // elsewhere.
    const std::string guide = engine::Localization::GetTranslation(
        RUnitManager::isInSafeHouse() ? "BAG_EQUIP_SELL_DESC" : "BAG_EQUIP_DISCARD_DESC");
    if (engine::TextMesh* text = _guideWeapon.Get(); text != nullptr) text->SetText(guide);
    if (engine::TextMesh* text = _guideItem.Get(); text != nullptr) text->SetText(guide);
    // Stopping comes first; the other way round it could cut off the sound just started.
    engine::AudioManager::StopCategory(engine::AudioManager::kSoundCategory);
    engine::AudioManager::PlaySound("dialog_show");
}

// Closing the bag sets time going again, and if the game-over state is flagged it restarts the
// game as well.
void UIBagPop::OnHide(bool hasAnim) {
    RUIBase::OnHide(hasAnim);
    RUnitManager::ResumeTime();
    if (RUnitManager::isGameOverPoped()) RUnitManager::RestartGame();
}

void UIBagPop::OnRefresh() {
    RUIBase::OnRefresh();
    RefreshCard();
}

// A request for the page already shown is dropped, which saves despawning and spawning its cells
// for nothing. The index is set first because both calls below read it.
void UIBagPop::ToPanel(std::int32_t index) {
    if (currentPageIndex == index) return;
    currentPageIndex = index;
    ShowPage();
    OnRefresh();
}

// Shows the current page and hides the others. The current tab can't be pressed, and a page
// already in the right state isn't touched.
void UIBagPop::ShowPage() {
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        const bool current = static_cast<std::int32_t>(i) == currentPageIndex;
        if (engine::SceneObject* page = _pages[i].Get(); page != nullptr && page->ActiveSelf() != current)
            page->SetActive(current);
        if (engine::Button* button = _tabButtons[i].Get(); button != nullptr)
            button->SetInteractable(!current);
    }
}

// The first panel's state decides for both, so they end up opposite: if both start out active, one
// press leaves the second alone showing.
void UIBagPop::SwitchStatusPanelMode() {
    engine::SceneObject* mode1 = _statusMode1.Get();
    engine::SceneObject* mode2 = _statusMode2.Get();
    const bool first = mode1 != nullptr && mode1->ActiveSelf();
    if (mode1 != nullptr) mode1->SetActive(!first);
    if (mode2 != nullptr) mode2->SetActive(first);
}

// Static, so code that changes the player's items can call it without knowing whether a bag
// exists. Just the visible page is drawn; the others catch up when ToPanel opens them.
void UIBagPop::RefreshCard() {
    UIBagPop* bag = Instance();
    if (bag == nullptr) {
        // No bag yet: the HUD's slots still follow the item list.
        if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->RefreshItemSlots();
        return;
    }
    switch (bag->currentPageIndex) {
        case 0:
            bag->DrawWeapons();
            break;
        case 1:
            bag->DrawItems();
            break;
        default:
            bag->DrawStatus();
            break;
    }
}

void UIBagPop::EmptyGrid(engine::Transform* grid) {
    if (grid == nullptr) return;
    // Despawning moves a cell out of the grid, so walk a copy.
    const std::vector<engine::Transform*> cells = grid->Children();
    for (engine::Transform* cell : cells)
        RSpawnPool::Despawn(&cell->GetObject());
}

// Null when the pool gives no cell. Callers skip it, and since the position comes from i, the
// cells after it keep their places.
engine::SceneObject* UIBagPop::SpawnCell(const char* prefab, engine::Transform* grid, std::int32_t i) {
    engine::SceneObject* cell = RSpawnPool::Spawn(prefab, grid);
    if (cell == nullptr) return nullptr;
    if (auto* rect = cell->GetComponent<engine::RectTransform>(); rect != nullptr) {
        // Rows of five from the grid's top left.
        const float x = (static_cast<float>(i % kGridColumns) - (kGridColumns - 1) * 0.5f) * kCellSize;
        // With five columns, cell 0 sits 2 cells left of the middle and half a cell down. Cell 7
        // is in column 2 of row 1, so x is 0 and y is minus one and a half cells.
        const float y = -static_cast<float>(i / kGridColumns) * kCellSize - kCellSize * 0.5f;
        rect->SetAnchoredPosition({x, y});
    }
    return cell;
}

// Marks the locked rings, rebuilds the bag's cells, then fills the cards. The filling comes last
// because it needs the cards of the new cells.
void UIBagPop::DrawWeapons() {
    const RPlayer* hero = RPlayer::Instance();
    for (std::size_t i = 0; i < state->equipments.size(); ++i) {
        WeaponDrag* card = state->equipments[i].Get();
        if (card == nullptr) continue;
        // Rings from NumRingSlot on are faded and show their lock. ShowSlot changes just the
        // sprite and its visibility, so the fading survives it.
        const bool unlocked = static_cast<std::int32_t>(i) < state->NumRingSlot;
        if (engine::Image* picture = card->bodyImg.Get(); picture != nullptr)
            picture->SetColor(engine::Color(1, 1, 1, unlocked ? 1.0f : 0.2f));
        SetChildActive(card->GetObject(), "Text", unlocked);
        SetChildActive(card->GetObject(), "LockImage", !unlocked);
    }

    EmptyGrid(Grid(_weaponGrid));
    // The old cards now belong to the pool and may be handed out elsewhere, so their references
    // must not stay in the list.
    state->WeaponContents.clear();
    for (std::int32_t i = 0; i < MaxWeaponGrid; ++i) {
        const bool unlocked = i < state->NumWeaponGrid;
        engine::SceneObject* cell =
            SpawnCell(unlocked ? "WeaponGrid" : "WeaponGridLocked", Grid(_weaponGrid), i);
        // Locked cells are there to be seen and get no card, so WeaponContents holds unlocked
        // cells only.
        if (!unlocked || cell == nullptr) continue;
        WeaponDrag* card = cell->GetComponentInChildren<WeaponDrag>(true);
        if (card == nullptr) continue;
        card->gridIndex = i;
        state->WeaponContents.emplace_back(card);
    }

    if (hero != nullptr) {
        ShowSlot(state->meleeWeaponDrag.Get(), hero->meleeWeapon);
        ShowSlot(state->rangeWeaponDrag.Get(), hero->rangeWeapon);
        // Bounded by both lists, as cards and equipment are sized separately.
        for (std::size_t i = 0; i < state->equipments.size() && i < hero->equipments.size(); ++i)
            ShowSlot(state->equipments[i].Get(), hero->equipments[i]);
    }
    const auto& bag = RPlayer::WeaponList();
    // Goes through the cards rather than the weapons, so cells past the last weapon are emptied
    // too.
    for (std::size_t i = 0; i < state->WeaponContents.size(); ++i) {
        WeaponDrag* card = state->WeaponContents[i].Get();
        if (card == nullptr) continue;
        // Set to null explicitly, since a card from the pool may still hold the weapon of its
        // earlier use.
        card->weapon = i < bag.size() ? bag[i] : nullptr;
        ShowPicture(card->bodyImg.Get(), card->weapon != nullptr ? &card->weapon->data.Name : nullptr);
        card->SetLockIcon(card->weapon != nullptr && card->weapon->isLocked);
    }
}

// Works like DrawWeapons, except that the front of the card list, the HUD's fixed cards, is kept
// and just the bag cells behind it are rebuilt.
void UIBagPop::DrawItems() {
    EmptyGrid(Grid(_itemGrid));
    // Drops the cells of the last drawing; without this each redraw would append another set. The
    // size test keeps resize from padding a shorter list with empty references.
    if (state->ActiveItemContents.size() > kHudItemSlots) state->ActiveItemContents.resize(kHudItemSlots);
    for (std::int32_t i = 0; i < MaxActiveItemGrid; ++i) {
        const bool unlocked = i < state->NumActiveItemGrid;
        engine::SceneObject* cell =
            SpawnCell(unlocked ? "ActiveItemGrid" : "WeaponGridLocked", Grid(_itemGrid), i);
        if (!unlocked || cell == nullptr) continue;
        ActiveItemBagDrag* card = cell->GetComponentInChildren<ActiveItemBagDrag>(true);
        if (card == nullptr) continue;
        // Bag cells carry on after the HUD's slots, so gridIndex is the place in ActiveItemList:
        // with 3 HUD slots, the first bag cell is item 3.
        card->gridIndex = kHudItemSlots + i;
        state->ActiveItemContents.emplace_back(card);
    }
    const auto& items = RPlayer::ActiveItemList();
    for (std::size_t k = 0; k < state->ActiveItemContents.size(); ++k) {
        ActiveItemBagDrag* card = state->ActiveItemContents[k].Get();
        if (card == nullptr) continue;
        card->item = k < items.size() ? items[k] : nullptr;
        ShowPicture(card->bodyImg.Get(), card->item != nullptr ? &card->item->data.Name : nullptr);
    }
    // The HUD shows items from this list too, so it is redrawn along with the page.
    if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->RefreshItemSlots();
}

// Writes the figures, then rebuilds the icons of the passive items. Without a hero the texts stay
// blank, but the icons are still drawn.
void UIBagPop::DrawStatus() {
    for (const auto* text : {&statusText1, &statusText2, &statusText3, &basicText, &damageText, &rateText})
        Clear(*text);
    RPlayer* hero = RPlayer::Instance();
    if (hero != nullptr) {
        // Stands in for an empty hand, so the sums below need no null tests. It is static because
        // the references must outlive this statement.
        static const RItemDataData kNoRow{};
        const RItemDataData& ranged = hero->rangeWeapon != nullptr ? hero->rangeWeapon->data : kNoRow;
        const RItemDataData& melee = hero->meleeWeapon != nullptr ? hero->meleeWeapon->data : kNoRow;
        const float maxHealth = hero->GetMaxHP();
        const float speed = NumAlgorithm::GetSpeed(hero->speedUps);
        // The ranged weapon's bonuses are added to the hero's before the formulas run, so damage
        // and rate here describe the ranged hand; the melee figures are taken from the weapon
        // alone.
        const float damageUps = hero->damageUps + ranged.DamageUps;
        const float flatUps = hero->flatDamageUps + ranged.FlatDamageUps;
        const float multiplier = hero->damageMultiplier + ranged.DamageMultiplier;
        const float damage = NumAlgorithm::GetDamage(damageUps, flatUps, multiplier);
        const float rateUps = hero->attackRateUps + ranged.AttackRateUps;
        // Inverted for display: a result of 0.5 reads as 2.00.
        const float rate = 1.0f / NumAlgorithm::GetRangeAttackRate(rateUps);

        Append(statusText1, Line(maxHealth) + Line(speed) + Line(hero->luckUps));
        Append(statusText2, Line(rate) + Line(damage));
        // A melee weapon without bonuses reads "0", not a division by zero.
        Append(statusText3, melee.AttackRateUps > 0.0f ? Line(1.0f / melee.AttackRateUps) : std::string("0"));
        Append(statusText3, melee.DamageUps > 0.0f ? Line(melee.DamageUps) : std::string("0"));
        Append(basicText, Line(maxHealth) + Line(hero->speedUps) + Line(speed) + Line(hero->luckUps));
        Append(damageText, Line(damageUps) + Line(flatUps) + Line(multiplier) + Line(damage));
        Append(rateText, Line(rateUps) + Line(rate));
    }

    // Must come before the loop, or the lookup there would find the last drawing's icons and raise
    // their counts.
    ResetStatusCard();
    const auto& passives = RPlayer::PassiveItemList();
    for (std::size_t i = 0; i < passives.size(); ++i) {
        const std::int32_t id = passives[i];
        // The list names an id once per copy. For 7, 9, 7 there are two icons, and the second 7
        // adds 1 to the first one's count.
        if (auto found = state->passiveItemDic.find(id); found != state->passiveItemDic.end()) {
            if (PassiveItemClick* icon = found->second.Get(); icon != nullptr) icon->AddCount(1);
            continue;
        }
        PassiveItemClick* icon =
            RSpawnPool::Spawn<PassiveItemClick>("PassiveGridPrefab", Grid(statusContent));
        // A failed spawn leaves the id out of the map, so a further copy of the item tries again.
        if (icon == nullptr) continue;
        // Receives the place of the item's first copy in the passive list, not its id.
        icon->Init(static_cast<std::int32_t>(i));
        if (auto* rect = icon->GetObject().GetComponent<engine::RectTransform>(); rect != nullptr) {
            // Counts the icons already placed rather than the list's position, so repeated items
            // leave no gaps. The layout is the one SpawnCell uses.
            const auto n = static_cast<std::int32_t>(state->passiveItemDic.size());
            const float x = (static_cast<float>(n % kGridColumns) - (kGridColumns - 1) * 0.5f) * kCellSize;
            rect->SetAnchoredPosition(
                {x, -static_cast<float>(n / kGridColumns) * kCellSize - kCellSize * 0.5f});
        }
        // An id without a row keeps its icon and count but shows no picture.
        const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(id);
        ShowPicture(icon->image.Get(), row != nullptr ? &row->Name : nullptr);
        // Entered after the placing, because the position above is worked out from the map's size
        // without this icon.
        state->passiveItemDic[id] = engine::Ref<PassiveItemClick>(icon);
    }
}

STONETOWER_COMPONENT(UIBagPop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
