/*
 * Shows the short pop-up for a ground item. OnInit finds the child objects by name and keeps
 * references to their components. OnRefresh then binds the two buttons and copies name and rarity
 * colour from DropItemManager, so the pop-up stores no item data of its own. Pick hands the taking
 * over to DropItemManager, while Details swaps this screen for the detailed one.
 */
#include "screens/pickup/UISimpleItemPickPop.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextMesh.h"
#include "items/drops/DropItemManager.h"
#include "screens/pickup/RarityColors.h"

namespace Ruvan {

void UISimpleItemPickPop::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    panel = GetObject("DialogPurchaseItem");
    if (engine::SceneObject* text = GetObject("ItemName"); text != nullptr)
        ItemName = text->GetComponent<engine::TextMesh>();
    if (engine::SceneObject* button = GetObject("PickupButton"); button != nullptr)
        PickupButton = button->GetComponent<engine::Button>();
    if (engine::SceneObject* button = GetObject("DetailsButton"); button != nullptr)
        DetailsButton = button->GetComponent<engine::Button>();
}

void UISimpleItemPickPop::OnRefresh() {
    RUIBase::OnRefresh();
    if (engine::Button* button = PickupButton.Get(); button != nullptr) {
        // Refresh can run many times on one screen, so the old handler goes first; otherwise one
        // press would call Pick once per refresh.
        button->OnClick().Clear();
        button->OnClick().Add(this, &UISimpleItemPickPop::Pick);
    }
    if (engine::Button* button = DetailsButton.Get(); button != nullptr) {
        button->OnClick().Clear();
        button->OnClick().Add(this, &UISimpleItemPickPop::Details);
    }
    if (engine::TextMesh* text = ItemName.Get(); text != nullptr) {
        text->SetText(DropItemManager::ItemName());
        text->SetColor(RarityColors::Of(DropItemManager::ItemRarity(), text->GetColor()));
    }
}

void UISimpleItemPickPop::Pick() {
    DropItemManager::GetItem();
}

void UISimpleItemPickPop::Details() {
    // This pop-up is closed before the detailed one opens, so the two are not asked to be up
    // together.
    RUIManager::CloseUI(RUIManager::UINameEnum::UISimpleItemPickPop);
    RUIManager::OpenUI(RUIManager::UINameEnum::UIItemPickPop);
}

std::vector<std::string> UISimpleItemPickPop::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    // These names must stay the same as the ones OnInit looks up.
    children.insert(children.end(), {"DialogPurchaseItem", "ItemName", "PickupButton", "DetailsButton"});
    return children;
}

STONETOWER_COMPONENT(UISimpleItemPickPop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
