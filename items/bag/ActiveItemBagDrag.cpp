/*
 * Turns pointer events on a bag card into changes of the hero's active item list. The start of a
 * drag puts the card's index into UIBagPop's shared drag state, and the cards the pointer enters
 * or leaves rewrite the drop target there. The end of the drag hands both indices to Move and then
 * refreshes the cards. Since the cards share that state, a second drag cannot begin while one is
 * running.
 */
#include "items/bag/ActiveItemBagDrag.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "framework/ui/RUIManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropWeaponManager.h"
#include "items/model/RActiveItem.h"
#include "screens/bag/UIBagPop.h"

namespace Ruvan {

void ActiveItemBagDrag::Move(std::int32_t from, std::int32_t to, bool outside) {
    auto& items = RPlayer::ActiveItemList();
    if (from < 0 || static_cast<std::size_t>(from) >= items.size()) return;
    const auto at = items.begin() + from;
    if (outside) {
        // A copy of the pointer, since erasing the entry gives up the list's own reference before
        // DropItem gets the item.
        const std::shared_ptr<RActiveItem> item = *at;
        items.erase(at);
        DropWeaponManager::DropItem(item);
        return;
    }
    if (to < 0 || to == from) return;
    if (static_cast<std::size_t>(to) < items.size()) {
        std::iter_swap(at, items.begin() + to);
        return;
    }
    // The target card lies past the last entry, so the item goes to the end and the list keeps no
    // gap: in [A, B, C], moving entry 0 gives [B, C, A].
    std::rotate(at, at + 1, items.end());
}

void ActiveItemBagDrag::Awake() {
    for (engine::Transform* child : GetObject().GetTransform().Children())
        if (auto* image = child->GetObject().GetComponent<engine::Image>(); image != nullptr) {
            bodyImg = engine::Ref<engine::Image>(image);
            break;
        }
    _hasDrag = false;
}

void ActiveItemBagDrag::OnPointerClick(engine::PointerEventData& /*data*/) {
    // A click within 0.02 s of a drag's end belongs to that drag and is not taken as a tap.
    if (UIBagPop::Draging() || engine::Time::UnscaledTime() - _dragEndTime < 0.02f) return;
    const auto& items = RPlayer::ActiveItemList();
    if (gridIndex < 0 || static_cast<std::size_t>(gridIndex) >= items.size()) return;
    UIBagPop::SelectedItem() = items[static_cast<std::size_t>(gridIndex)]->itemType;
    RUIManager::OpenUI(RUIManager::UINameEnum::UIPassiveItemPop);
}

void ActiveItemBagDrag::OnPointerEnter(engine::PointerEventData& /*data*/) {
    if (UIBagPop::Draging()) UIBagPop::dropTargetIndex() = gridIndex;
}
void ActiveItemBagDrag::OnPointerExit(engine::PointerEventData& /*data*/) {
    if (UIBagPop::Draging()) UIBagPop::dropTargetIndex() = -1;
}

void ActiveItemBagDrag::OnBeginDrag(engine::PointerEventData& /*data*/) {
    if (item == nullptr || UIBagPop::Draging()) return;
    _hasDrag = true;
    // The target starts as the card itself, so a release inside the bag before another card is
    // entered reaches Move with to == from and changes nothing.
    UIBagPop::draggingIndex() = UIBagPop::dropTargetIndex() = gridIndex;
    UIBagPop::Draging() = true;
    if (engine::Image* body = bodyImg.Get(); body != nullptr) {
        UIBagPop::ShowDragImage(body->GetSprite());
        body->SetEnabled(false);
    }
}

void ActiveItemBagDrag::OnDrag(engine::PointerEventData& data) {
    if (!UIBagPop::Draging() || item == nullptr) return;
    _targetPosition = UIBagPop::MoveDragImage(data.position);
}

void ActiveItemBagDrag::OnEndDrag(engine::PointerEventData& /*data*/) {
    if (!UIBagPop::Draging() || !_hasDrag) return;
    _hasDrag = false;
    _dragEndTime = engine::Time::UnscaledTime();
    UIBagPop::HideDragImage();
    UIBagPop::Draging() = false;
    Move(UIBagPop::draggingIndex(), UIBagPop::dropTargetIndex(), UIBagPop::IsOutSideBag(_targetPosition));
    // Reset only after Move has read both indices.
    UIBagPop::draggingIndex() = UIBagPop::dropTargetIndex() = -1;
    UIBagPop::RefreshCard();
}

STONETOWER_COMPONENT(ActiveItemBagDrag, c) {
    c.Field("gridIndex", &ActiveItemBagDrag::gridIndex);
}

}  // namespace Ruvan
