/*
 * Shows the store's chosen item with its price and a buy button. OnInit looks the children up once
 * and keeps references; OnShow reads the item's details from StoreManager, writes them into those
 * children and fits the panel to the effect text. The details are read at showing and not again
 * afterwards, so StoreManager must hold the right item before the screen opens. Buy passes the
 * purchase back to StoreManager.
 */
#include "screens/store/UIStorePurchaseItem.h"

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "items/stores/StoreManager.h"
#include "screens/hud/HudChildren.h"
#include "screens/pickup/RarityColors.h"
#include "screens/pickup/UIItemPickPop.h"

namespace Ruvan {

void UIStorePurchaseItem::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    // Each reference kept here is tested for null before OnShow uses it, so a layout lacking one
    // of these children still fills the rest.
    panel = HudChildren::Component<engine::RectTransform>(*this, "DialogPurchaseItem");
    ItemCost = HudChildren::Component<engine::TextMesh>(*this, "ItemCost");
    ItemName = HudChildren::Component<engine::TextMesh>(*this, "ItemName");
    ItemDesc = HudChildren::Component<engine::TextMesh>(*this, "ItemDesc");
    ItemEffect = HudChildren::Component<engine::TextMesh>(*this, "ItemEffect");
    ItemImage = HudChildren::Component<engine::Image>(*this, "ItemImage");
    ItemTypeImage = HudChildren::Component<engine::Image>(*this, "ItemTypeImage");
    ItemBuyButt = HudChildren::Component<engine::Button>(*this, "ItemBuyButt");
}

void UIStorePurchaseItem::OnShow(const UIData* data) {
    RUIBase::OnShow(data);
    if (engine::Button* buy = ItemBuyButt.Get(); buy != nullptr) {
        // The screen can be shown repeatedly, and without the clear one press would buy once for
        // each earlier showing.
        buy->OnClick().Clear();
        buy->OnClick().Add(this, &UIStorePurchaseItem::Buy);
    }
    if (engine::TextMesh* cost = ItemCost.Get(); cost != nullptr) cost->SetText(StoreManager::ItemCost());
    if (engine::TextMesh* text = ItemName.Get(); text != nullptr) {
        text->SetText(StoreManager::ItemName());
        text->SetColor(RarityColors::Of(StoreManager::ItemRarity(), text->GetColor()));
    }
    if (engine::TextMesh* text = ItemDesc.Get(); text != nullptr) text->SetText(StoreManager::ItemDesc());
    if (engine::TextMesh* text = ItemEffect.Get(); text != nullptr) text->SetText(StoreManager::ItemEffect());
    if (engine::Image* image = ItemImage.Get(); image != nullptr)
        image->SetSprite(StoreManager::ItemImageName());
    if (engine::Image* icon = ItemTypeImage.Get(); icon != nullptr) {
        // The kind's icon comes from the ground item pop-up, so both screens show the same picture
        // for an item type.
        icon->SetSprite(UIItemPickPop::KindIcon(StoreManager::ItemType()));
        // Sizing follows the sprite change, so that it is the new icon that sets the size.
        icon->SetNativeSize();
    }
    engine::RectTransform* dialog = panel.Get();
    const engine::TextMesh* effect = ItemEffect.Get();
    // Measured after the effect text was set above; done earlier, the height would belong to the
    // previous item's text. The width is kept, and the new height is the text's height plus the
    // fixed part.
    if (dialog != nullptr && effect != nullptr)
        dialog->SetSizeDelta({dialog->GetSizeDelta().x, effect->GetPreferredHeight() + kPanelBaseHeight});
    engine::AudioManager::PlaySound("dialog_show");
}

void UIStorePurchaseItem::Buy() {
    // Without a store instance the press does nothing. The pop-up is not closed here.
    if (StoreManager* store = StoreManager::Instance(); store != nullptr) store->BuyItem();
}

std::vector<std::string> UIStorePurchaseItem::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    // The same eight names OnInit looks up; a child added there belongs in this list as well.
    children.insert(children.end(), {"DialogPurchaseItem", "ItemCost", "ItemName", "ItemDesc", "ItemEffect",
                                     "ItemImage", "ItemTypeImage", "ItemBuyButt"});
    return children;
}

STONETOWER_COMPONENT(UIStorePurchaseItem, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
