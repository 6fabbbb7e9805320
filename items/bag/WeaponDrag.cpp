/*
 * Moves weapons between the bag's cells, the two hands and the ring slots by drag, and tells a tap
 * from a hold and a drag. One integer address names a card, and WeaponAt resolves it to the weapon
 * behind it. The drag events keep the source and target addresses in UIBagPop's shared state until
 * OnEndDrag gives them to Move, which changes the hero's equipment and weapon list before the
 * cards are refreshed. Once a hold has fired, the same press can no longer become a tap or a drag.
 */
#include "items/bag/WeaponDrag.h"

#include <algorithm>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "framework/ui/RUIManager.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/drops/DropWeaponManager.h"
#include "items/model/RItemManager.h"
#include "screens/bag/UIBagPop.h"
#include "units/events/GameEventManager.h"

namespace Ruvan {
namespace {

using Category = RWeapon::CategoryEnum;

constexpr std::int32_t kNoWeapon = static_cast<std::int32_t>(RItemManager::RItemTypeEnum::NoWeapon);

// Null and the NoWeapon placeholder both count as empty; Move equips the placeholder to clear a
// hand or ring slot.
bool IsEmpty(const std::shared_ptr<RWeapon>& w) {
    return w == nullptr || w->itemType == kNoWeapon;
}
bool IsCell(std::int32_t address) {
    return address >= 0 && address < UIBagPop::kMaxGrid;
}
bool IsRing(std::int32_t address) {
    return address >= UIBagPop::kRingCard && address < UIBagPop::kRingCard + RPlayer::NumEquipments;
}
// With NumRingSlot() at 2, kRingCard and kRingCard + 1 pass; higher ring addresses fail and so
// take no drop.
bool IsUnlockedRing(std::int32_t address) {
    return IsRing(address) && address - UIBagPop::kRingCard < UIBagPop::NumRingSlot();
}
bool Is(const std::shared_ptr<RWeapon>& w, Category c) {
    return !IsEmpty(w) && w->GetCategory() == c;
}
std::size_t Cell(std::int32_t address) {
    return static_cast<std::size_t>(address);
}

// A hand (equip) that takes `w` from bag cell `cell`: an empty hand leaves the cell empty, an
// occupied one puts its weapon into that cell.
template <typename Equip>
void HandFromCell(std::shared_ptr<RWeapon> held, std::size_t cell, Equip equip) {
    auto& bag = RPlayer::WeaponList();
    // Copied before the cell is erased or overwritten, since the list then gives up its reference.
    const std::shared_ptr<RWeapon> w = bag[cell];
    if (IsEmpty(held)) {
        // Later weapons move down one cell, so the list stays without a gap.
        bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(cell));
    } else {
        bag[cell] = held;
    }
    // Equipped last, when the cell has already let the weapon go, so it is not in the bag and in
    // the hand at once.
    equip(w);
}

}  // namespace

// Null stands for no hero, an address that is no card, or a cell past the end of the list. An
// empty hand can give the placeholder instead, so Move tests the result with IsEmpty rather than
// against null alone.
std::shared_ptr<RWeapon> WeaponDrag::WeaponAt(std::int32_t address) {
    const RPlayer* hero = RPlayer::Instance();
    if (hero == nullptr) return nullptr;
    if (address == UIBagPop::kMeleeCard) return hero->meleeWeapon;
    if (address == UIBagPop::kRangeCard) return hero->rangeWeapon;
    if (IsRing(address)) return hero->equipments[Cell(address - UIBagPop::kRingCard)];
    const auto& bag = RPlayer::WeaponList();
    return IsCell(address) && Cell(address) < bag.size() ? bag[Cell(address)] : nullptr;
}

void WeaponDrag::Move(std::int32_t from, std::int32_t to, bool outside) {
    RPlayer* hero = RPlayer::Instance();
    // This reference keeps the weapon alive while its old place lets go of it.
    const std::shared_ptr<RWeapon> w = WeaponAt(from);
    if (hero == nullptr || IsEmpty(w)) return;
    const std::shared_ptr<RWeapon> none = RItemManager::GetNoWeapon();
    auto& bag = RPlayer::WeaponList();
    // Tested before the target, so a drag out of the bag ignores whatever card `to` still names.
    if (outside) {
        if (from == UIBagPop::kMeleeCard) {
            hero->EquipMeleeWeapon(none);
        } else if (from == UIBagPop::kRangeCard) {
            hero->EquipRangeWeapon(none);
        } else if (IsRing(from)) {
            hero->EquipEquipment(from - UIBagPop::kRingCard, none);
        } else {
            hero->RemoveWeapon(w);
        }
        DropWeaponManager::DropItem(w);
        return;
    }
    if (to < 0 || to == from) return;
    const std::shared_ptr<RWeapon> target = WeaponAt(to);
    if (from == UIBagPop::kMeleeCard || from == UIBagPop::kRangeCard) {
        if (!IsCell(to)) return;
        const bool melee = from == UIBagPop::kMeleeCard;
        if (IsEmpty(target)) {
            // Into the bag while the hand still holds it, or the hand would take it straight back.
            hero->AddWeapon(w, false);
            if (melee) {
                hero->EquipMeleeWeapon(none);
                // Only the melee hand clears this flag; emptying the ranged hand leaves it as it
                // was.
                RPlayer::isAutoEquip() = false;
                GameEventManager* events = GameEventManager::Instance();
                const auto tutorial = static_cast<std::int32_t>(GameEventManager::TutorialUnequipMeleeWeapon);
                if (events != nullptr && !events->IsDone(tutorial)) events->DoTutorial(tutorial);
            } else {
                hero->EquipRangeWeapon(none);
            }
        } else if (Is(target, melee ? Category::Melee : Category::Ranged)) {
            // The held weapon overwrites the cell in place, so the list keeps its length, and
            // `target` still holds the weapon that was there for the hand to take.
            bag[Cell(to)] = w;
            if (melee) {
                hero->EquipMeleeWeapon(target);
            } else {
                hero->EquipRangeWeapon(target);
            }
        }
        // A cell with a weapon of another category also ends here, with nothing moved.
        return;
    }
    if (IsRing(from)) {
        const int i = from - UIBagPop::kRingCard;
        if (IsUnlockedRing(to)) {
            const int j = to - UIBagPop::kRingCard;
            // Slot j is emptied first, so that no ring sits in two slots during the swap. With A
            // in i and B in j, the pair goes (A, none), (B, none), (B, A). If j was empty, slot i
            // ends with the placeholder.
            hero->EquipEquipment(j, none);
            hero->EquipEquipment(i, IsEmpty(target) ? none : target);
            hero->EquipEquipment(j, w);
        } else if (IsCell(to) && IsEmpty(target)) {
            // The same order as for a hand: the slot is still occupied while the ring goes into
            // the bag.
            hero->AddWeapon(w, false);
            hero->EquipEquipment(i, none);
        } else if (IsCell(to) && Is(target, Category::Equipment)) {
            hero->EquipEquipment(i, target);
            bag[Cell(to)] = w;
        }
        return;
    }
    // From a bag cell.
    const std::size_t cell = Cell(from);
    // A hand or ring slot takes only its own category. When the category does not match, the cell
    // tests further down fail too, since these addresses lie outside the cell range, and nothing
    // changes.
    if (to == UIBagPop::kMeleeCard && Is(w, Category::Melee)) {
        HandFromCell(hero->meleeWeapon, cell, [hero](const auto& x) { hero->EquipMeleeWeapon(x); });
    } else if (to == UIBagPop::kRangeCard && Is(w, Category::Ranged)) {
        HandFromCell(hero->rangeWeapon, cell, [hero](const auto& x) { hero->EquipRangeWeapon(x); });
    } else if (IsUnlockedRing(to) && Is(w, Category::Equipment)) {
        const int j = to - UIBagPop::kRingCard;
        HandFromCell(hero->equipments[Cell(j)], cell,
                     [hero, j](const auto& x) { hero->EquipEquipment(j, x); });
    } else if (IsCell(to) && !IsEmpty(target)) {
        std::swap(bag[cell], bag[Cell(to)]);
    } else if (IsCell(to)) {
        // A drop on an empty cell sends the weapon to the end of the list, not to that cell's
        // index: in [A, B, C], A dropped on cell 9 gives [B, C, A].
        bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(cell));
        bag.push_back(w);
    }
}

void WeaponDrag::Awake() {
    for (engine::Transform* child : GetObject().GetTransform().Children()) {
        engine::SceneObject& go = child->GetObject();
        // The first child with an image becomes the body; the null test keeps later images from
        // replacing it.
        if (bodyImg.Get() == nullptr)
            if (auto* image = go.GetComponent<engine::Image>(); image != nullptr)
                bodyImg = engine::Ref<engine::Image>(image);
        if (go.GetName().find("ImageLock") != std::string::npos)
            lockImg = engine::Ref<engine::Image>(go.GetComponent<engine::Image>());
    }
    _hasDrag = _isPointerDown = _holdActionTriggered = false;
    SetLockIcon(false);
}

void WeaponDrag::SetLockIcon(bool v) {
    if (engine::Image* lock = lockImg.Get(); lock != nullptr) lock->SetEnabled(v);
}

// The placeholder passes this test and ShowsPlaceholder alike; a null weapon fails this one and
// passes the other.
bool WeaponDrag::ShowsWeapon() const {
    return weapon != nullptr;
}
bool WeaponDrag::ShowsPlaceholder() const {
    return IsEmpty(weapon);
}

void WeaponDrag::OnPointerDown(engine::PointerEventData& /*data*/) {
    if (!ShowsWeapon() || UIBagPop::Draging()) return;
    _isPointerDown = true;
    _pointerDownTimer = engine::Time::UnscaledTime();
    _holdActionTriggered = false;
}
void WeaponDrag::OnPointerUp(engine::PointerEventData& /*data*/) {
    _isPointerDown = false;
}

void WeaponDrag::Update() {
    // _hasDrag outlives the drag by at least kDragEndGuard, so a click that comes with the release
    // is not taken as a tap. It is cleared here, not in OnEndDrag.
    if (_hasDrag && engine::Time::UnscaledTime() - _dragEndTime >= kDragEndGuard && !UIBagPop::Draging())
        _hasDrag = false;
    if (!ShowsWeapon() || UIBagPop::Draging() || !_isPointerDown || _holdActionTriggered) return;
    if (engine::Time::UnscaledTime() - _pointerDownTimer <= kHoldTime) return;
    // Makes the hold fire once per press. It stays set after the release, which blocks the click
    // that follows, until the next accepted press clears it.
    _holdActionTriggered = true;
    UIBagPop::SelectedItem() = weapon->itemType;
    UIBagPop::SelectedItemIndex() = gridIndex;
    // The operation pop-up is a later screen: opening it by name is all the card does.
    RUIManager::OpenUI(RUIManager::UINameEnum::UIItemOperationPop);
}

void WeaponDrag::OnPointerClick(engine::PointerEventData& /*data*/) {
    if (!ShowsWeapon() || _holdActionTriggered || _hasDrag) return;
    const bool slot =
        gridIndex == UIBagPop::kMeleeCard || gridIndex == UIBagPop::kRangeCard || IsRing(gridIndex);
    // A hand or ring slot that holds only the placeholder has no item to show.
    if (slot && ShowsPlaceholder()) return;
    UIBagPop::SelectedItem() = weapon->itemType;
    RUIManager::OpenUI(RUIManager::UINameEnum::UIPassiveItemPop);
}

void WeaponDrag::OnPointerEnter(engine::PointerEventData& /*data*/) {
    if (!UIBagPop::Draging()) return;
    // Hovering over a locked ring slot does not make it the target; Move tests the lock as well.
    if (IsRing(gridIndex) && !IsUnlockedRing(gridIndex)) return;
    UIBagPop::dropTargetIndex() = gridIndex;
}
void WeaponDrag::OnPointerExit(engine::PointerEventData& /*data*/) {
    // Leaving the card ends the press, or the hold could fire with the pointer elsewhere.
    _isPointerDown = false;
    if (UIBagPop::Draging()) UIBagPop::dropTargetIndex() = -1;
}

void WeaponDrag::OnBeginDrag(engine::PointerEventData& /*data*/) {
    if (ShowsPlaceholder() || _holdActionTriggered || UIBagPop::Draging()) return;
    _hasDrag = true;
    // Starting with the card as its own target makes a release on the spot a move that changes
    // nothing.
    UIBagPop::draggingIndex() = UIBagPop::dropTargetIndex() = gridIndex;
    UIBagPop::Draging() = true;
    if (engine::Image* body = bodyImg.Get(); body != nullptr) UIBagPop::ShowDragImage(body->GetSprite());
    if (engine::Image* body = bodyImg.Get(); body != nullptr) body->SetEnabled(false);
    SetLockIcon(false);
}

void WeaponDrag::OnDrag(engine::PointerEventData& data) {
    if (!_hasDrag || _holdActionTriggered || !UIBagPop::Draging()) return;
    _targetPosition = UIBagPop::MoveDragImage(data.position);
}

void WeaponDrag::OnEndDrag(engine::PointerEventData& /*data*/) {
    if (!_hasDrag || _holdActionTriggered || !UIBagPop::Draging()) return;
    // Starts the guard time that Update measures before it clears _hasDrag.
    _dragEndTime = engine::Time::UnscaledTime();
    UIBagPop::HideDragImage();
    UIBagPop::Draging() = false;
    Move(UIBagPop::draggingIndex(), UIBagPop::dropTargetIndex(), UIBagPop::IsOutSideBag(_targetPosition));
    // Cleared after Move has used them, so no address is left over for the next drag.
    UIBagPop::draggingIndex() = UIBagPop::dropTargetIndex() = -1;
    UIBagPop::RefreshCard();
}

STONETOWER_COMPONENT(WeaponDrag, c) {
    c.Field("gridIndex", &WeaponDrag::gridIndex);
}

}  // namespace Ruvan
