/*
 * Shows the selected item's name, description, picture and effect text in a dialog that grows with
 * the effect. OnInit finds the children by name and wires the close button; OnShow refreshes the
 * content before playing the opening sound. The item comes from the shared selection, not from the
 * data passed to OnShow.
 */
#include "screens/bag/UIPassiveItemPop.h"

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "items/stores/StoreManager.h"
#include "screens/bag/SelectedItemView.h"
#include "screens/hud/HudChildren.h"

namespace Ruvan {

void UIPassiveItemPop::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    panel = HudChildren::Component<engine::RectTransform>(*this, "DialogPurchaseItem");
    ItemName = HudChildren::Component<engine::TextMesh>(*this, "ItemName");
    ItemDesc = HudChildren::Component<engine::TextMesh>(*this, "ItemDesc");
    ItemEffect = HudChildren::Component<engine::TextMesh>(*this, "ItemEffect");
    ItemImage = HudChildren::Component<engine::Image>(*this, "ItemImage");
    closeButton = HudChildren::Component<engine::Button>(*this, "bt_Close");
    if (engine::Button* button = closeButton.Get(); button != nullptr) {
        // Old handlers go first, so repeating OnInit on the same button still leaves a single
        // close call per tap.
        button->OnClick().Clear();
        button->OnClick().Add(static_cast<RUIBase*>(this), &RUIBase::ClosePopWindow);
    }
}

void UIPassiveItemPop::OnShow(const UIData* data) {
    RUIBase::OnShow(data);
    OnRefresh();
    engine::AudioManager::PlaySound("dialog_show");
}

void UIPassiveItemPop::OnRefresh() {
    RUIBase::OnRefresh();
    const RItemDataData* row = SelectedItemView::Row();
    // Without a row the pop-up keeps its previous texts, picture and height.
    if (row == nullptr) return;
    SelectedItemView::ShowName(ItemName.Get(), *row);
    SelectedItemView::ShowDescription(ItemDesc.Get(), *row);
    SelectedItemView::ShowPicture(ItemImage.Get(), *row);
    if (engine::TextMesh* effect = ItemEffect.Get(); effect != nullptr) {
        // The text is set before its height is measured, or the panel would fit the previous
        // item's text. A preferred height of 80 gives a panel of 80 + 320 = 400; the width stays
        // as it is.
        effect->SetText(StoreManager::GetItemEffectString2(*row));
        if (engine::RectTransform* dialog = panel.Get(); dialog != nullptr)
            dialog->SetSizeDelta({dialog->GetSizeDelta().x, effect->GetPreferredHeight() + kPanelBaseHeight});
    }
}

std::vector<std::string> UIPassiveItemPop::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    // Keep these names in step with the lookups in OnInit.
    children.insert(children.end(),
                    {"DialogPurchaseItem", "ItemName", "ItemDesc", "ItemEffect", "ItemImage", "bt_Close"});
    return children;
}

STONETOWER_COMPONENT(UIPassiveItemPop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
