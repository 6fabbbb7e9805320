/*
 * Fills a pop-up with the name and picture of the selected item. OnInit finds the children by name
 * and must come before a refresh can show anything; OnShow then refreshes at once and plays the
 * opening sound.
 */
#include "screens/bag/UIItemOperationPop.h"

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMesh.h"
#include "screens/bag/SelectedItemView.h"
#include "screens/hud/HudChildren.h"

namespace Ruvan {

void UIItemOperationPop::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    panel = HudChildren::Object(*this, "DialogItemOperation");
    ItemName = HudChildren::Component<engine::TextMesh>(*this, "ItemName");
    ItemImage = HudChildren::Component<engine::Image>(*this, "ItemImage");
    closeButton = HudChildren::Component<engine::Button>(*this, "bt_Close");
    if (engine::Button* button = closeButton.Get(); button != nullptr) {
        // Clearing first leaves one close handler on the button, so a second OnInit would not make
        // one tap close twice.
        button->OnClick().Clear();
        button->OnClick().Add(static_cast<RUIBase*>(this), &RUIBase::ClosePopWindow);
    }
}

void UIItemOperationPop::OnShow(const UIData* data) {
    RUIBase::OnShow(data);
    OnRefresh();
    engine::AudioManager::PlaySound("dialog_show");
}

void UIItemOperationPop::OnRefresh() {
    RUIBase::OnRefresh();
    const RItemDataData* row = SelectedItemView::Row();
    // With no row for the selection, the name and picture keep what they showed before.
    if (row == nullptr) return;
    SelectedItemView::ShowName(ItemName.Get(), *row);
    SelectedItemView::ShowPicture(ItemImage.Get(), *row);
}

std::vector<std::string> UIItemOperationPop::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    // These names match the lookups in OnInit; a child added there belongs in this list too.
    children.insert(children.end(), {"DialogItemOperation", "ItemName", "ItemImage", "bt_Close"});
    return children;
}

STONETOWER_COMPONENT(UIItemOperationPop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
