/*
 * Fills the item pick-up dialog from the item DropItemManager currently holds and passes the
 * button press back to it. OnInit only finds the children; OnRefresh binds the button, writes the
 * texts and pictures and then fits the panel's height to the effect text. The pop-up keeps no copy
 * of the item, so a changed item needs another refresh to be seen.
 */
#include "screens/pickup/UIItemPickPop.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "framework/data/RDataSaver.h"
#include "items/drops/DropItemManager.h"
#include "items/model/RItemManager.h"
#include "screens/pickup/RarityColors.h"

namespace Ruvan {
namespace {

// A missing child gives an empty ref, and OnRefresh then skips that part of the dialog.
template <typename T>
engine::Ref<T> ComponentOf(RUIBase& screen, const char* name) {
    engine::SceneObject* object = screen.GetObject(name);
    return object != nullptr ? engine::Ref<T>(object->GetComponent<T>()) : engine::Ref<T>();
}

// An average glyph's width and a line's height, as shares of the font size.
constexpr float kGlyphWidth = 0.55f;
constexpr float kLineHeight = 1.2f;
constexpr std::int32_t kRingCategory = 3;

}  // namespace

void UIItemPickPop::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    if (engine::SceneObject* dialog = GetObject("DialogPurchaseItem"); dialog != nullptr)
        panel = engine::RectTransform::Of(*dialog);
    ItemName = ComponentOf<engine::TextMesh>(*this, "ItemName");
    ItemDesc = ComponentOf<engine::TextMesh>(*this, "ItemDesc");
    ItemEffect = ComponentOf<engine::TextMesh>(*this, "ItemEffect");
    ItemImage = ComponentOf<engine::Image>(*this, "ItemImage");
    ItemTypeImage = ComponentOf<engine::Image>(*this, "ItemTypeImage");
    ItemBuyButt = ComponentOf<engine::Button>(*this, "ItemBuyButt");
}

// The first match wins. An item that is not active, passive or a totem is told by its data row:
// the ring category gives the ring icon, and any other category or a missing row gives the weapon
// icon.
const char* UIItemPickPop::KindIcon(std::int32_t itemType) {
    if (RItemManager::IsActiveItem(itemType)) return "active_icon";
    if (RItemManager::IsPassiveItem(itemType)) return "passive_icon";
    if (RItemManager::IsTotem(itemType)) return "totem_icon";
    const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(itemType);
    return row != nullptr && row->ItemCategory == kRingCategory ? "ring_icon" : "weapon_icon";
}

// An estimate from average glyph widths, not a measured layout. With font size 20 and width 225, a
// glyph takes 11 units and 20 fit on a line, so 45 characters need 3 lines and the height is 3 *
// 20 * 1.2 = 72.
float UIItemPickPop::PreferredHeight(const engine::TextMesh& text) {
    const std::string& content = text.GetText();
    if (content.empty()) return 0.0f;
    const float size = text.GetFontSize();
    const engine::RectTransform* rect = engine::RectTransform::Of(text.GetObject());
    const float width = rect != nullptr ? rect->GetSizeDelta().x : 0.0f;
    // Both lower bounds of 1 prevent a division by zero: one for a tiny font, the other for a text
    // with no width.
    const float perLine = std::max(1.0f, std::floor(width / std::max(1.0f, size * kGlyphWidth)));
    float lines = 0.0f;
    std::size_t start = 0;
    // The <= lets a trailing newline count as one more empty line: "a\n" gives 2. The loop still
    // ends, because the last step puts start past the size.
    while (start <= content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        // An empty line has no characters but still takes up one line of height.
        lines += std::max(1.0f, std::ceil(static_cast<float>(end - start) / perLine));
        start = end + 1;
    }
    return lines * size * kLineHeight;
}

void UIItemPickPop::OnRefresh() {
    RUIBase::OnRefresh();
    if (engine::Button* button = ItemBuyButt.Get(); button != nullptr) {
        // Refreshing can happen repeatedly, so the old binding goes first; otherwise one press
        // would call Pick several times.
        button->OnClick().Clear();
        button->OnClick().Add(this, &UIItemPickPop::Pick);
    }
    if (engine::TextMesh* text = ItemName.Get(); text != nullptr) {
        text->SetText(DropItemManager::ItemName());
        text->SetColor(RarityColors::Of(DropItemManager::ItemRarity(), text->GetColor()));
    }
    if (engine::TextMesh* text = ItemDesc.Get(); text != nullptr) text->SetText(DropItemManager::ItemDesc());
    if (engine::TextMesh* text = ItemEffect.Get(); text != nullptr)
        text->SetText(DropItemManager::ItemEffect());
    if (engine::Image* image = ItemImage.Get(); image != nullptr)
        image->SetSprite(DropItemManager::ItemImageName());
    if (engine::Image* icon = ItemTypeImage.Get(); icon != nullptr)
        icon->SetSprite(KindIcon(DropItemManager::ItemType()));
    engine::RectTransform* dialog = panel.Get();
    const engine::TextMesh* effect = ItemEffect.Get();
    // Has to follow the setting of the effect text, which it measures. The height is built from
    // the fixed base rather than the current height, so repeated refreshes do not make the panel
    // grow.
    if (dialog != nullptr && effect != nullptr)
        dialog->SetSizeDelta({dialog->GetSizeDelta().x, PreferredHeight(*effect) + kPanelBaseHeight});
}

void UIItemPickPop::Pick() {
    DropItemManager::GetItem();
}

// Holds the names OnInit looks up, on top of those the base class asks for; the two lists have to
// stay in step.
std::vector<std::string> UIItemPickPop::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    children.insert(children.end(), {"DialogPurchaseItem", "ItemName", "ItemDesc", "ItemEffect", "ItemImage",
                                     "ItemTypeImage", "ItemBuyButt"});
    return children;
}

STONETOWER_COMPONENT(UIItemPickPop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
