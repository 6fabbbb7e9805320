#include "screens/bag/UIBagPop.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/singletons/RManagerState.h"
#include "hero/player/RPlayer.h"
#include "screens/hud/UIGamingPage.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the cells unlocked so far.
    std::int32_t NumWeaponGrid = UIBagPop::kStartWeaponGrid;
    std::int32_t NumActiveItemGrid = UIBagPop::kStartActiveItemGrid;
    std::int32_t NumRingSlot = UIBagPop::kStartRingSlot;
    std::int32_t StatusCardResets = 0;
    bool Draging = false;
    std::int32_t draggingIndex = -1;
    std::int32_t dropTargetIndex = -1;
    std::int32_t SelectedItem = 0;
    std::int32_t SelectedItemIndex = -1;
    engine::Ref<UIBagPop> Instance;

    // The background's size when the template has no "bg" (tests set it).
    engine::Vector2 BagSize{900.0f, 1300.0f};
};
RManagerState<State> state("UIBagPop");

}  // namespace

std::int32_t& UIBagPop::NumWeaponGrid() {
    return state->NumWeaponGrid;
}

bool UIBagPop::CheckWeaponCapacity() {
    return static_cast<std::int32_t>(RPlayer::WeaponList().size()) < state->NumWeaponGrid;
}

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

void UIBagPop::UnlockNewBagSlot() {
    if (state->NumWeaponGrid >= kMaxGrid || state->NumActiveItemGrid >= kMaxGrid) return;
    ++state->NumWeaponGrid;
    ++state->NumActiveItemGrid;
}

void UIBagPop::UnlockNewRingSlot() {
    if (state->NumRingSlot < kMaxRingSlot) ++state->NumRingSlot;
}

void UIBagPop::ResetStatusCard() {
    ++state->StatusCardResets;
}

std::int32_t& UIBagPop::StatusCardResets() {
    return state->StatusCardResets;
}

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
UIBagPop* UIBagPop::Instance() {
    return state->Instance.Get();
}
engine::Vector2& UIBagPop::BagSize() {
    return state->BagSize;
}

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
    image->SetColor(engine::kWhite);
}

void UIBagPop::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    state->Instance = engine::Ref<UIBagPop>(this);
    if (engine::Transform* show = GetObject().GetTransform().Find("ShowTexture"); show != nullptr) {
        ShowTexture = engine::Ref<engine::Image>(show->GetObject().GetComponent<engine::Image>());
        if (engine::Image* image = ShowTexture.Get(); image != nullptr) image->SetEnabled(false);
    }
}

void UIBagPop::OnShow(const UIData* data) {
    state->Instance = engine::Ref<UIBagPop>(this);
    RUIBase::OnShow(data);
}

void UIBagPop::OnRefresh() {
    RUIBase::OnRefresh();
    RefreshCard();
}

void UIBagPop::ToPanel(std::int32_t index) {
    if (currentPageIndex == index) return;
    currentPageIndex = index;
    OnRefresh();
}

void UIBagPop::RefreshCard() {
    // The cards of the tabs are not drawn yet; the first three items are the HUD's slots.
    UIBagPop* bag = Instance();
    if (bag != nullptr && bag->currentPageIndex != 1) return;
    if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->RefreshItemSlots();
}

STONETOWER_COMPONENT(UIBagPop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
