#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/RUIBase.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class TextMesh;
}  // namespace engine

namespace Ruvan {

// The detailed pop-up of a ground item: name (in its rarity's colour), description, effect text,
// picture, the icon of its kind and a pick button; the panel grows with the effect text. It shows
// the drop manager's details of the item in reach, filled again at every refresh.
class UIItemPickPop : public RUIBase {
  public:
    // The panel's height beyond the effect text.
    static constexpr float kPanelBaseHeight = 420.0f;

    void OnInit(RUIManager::UINameEnum name) override;
    void OnRefresh() override;
    std::vector<std::string> ChildrenAskedFor() const override;

    // The hero takes the ground item in reach.
    void Pick();

    // The icon of an item's kind: active, passive, totem, ring or weapon.
    static const char* KindIcon(std::int32_t itemType);
    // The height a text needs in its rectangle's width: its lines, wrapped, at its font size.
    static float PreferredHeight(const engine::TextMesh& text);

    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::TextMesh> ItemName;
    engine::Ref<engine::TextMesh> ItemDesc;
    engine::Ref<engine::TextMesh> ItemEffect;
    engine::Ref<engine::Image> ItemImage;
    engine::Ref<engine::Image> ItemTypeImage;
    engine::Ref<engine::Button> ItemBuyButt;
};

}  // namespace Ruvan
