#pragma once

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

// The item detail pop-up a bag card or passive icon opens by a tap: the item's picture, name in its
// rarity's colour, description and effect text, the panel as tall as the effect needs. Its close
// cross (the bag's own) takes it off the pop-up stack and leaves the bag as it was.
class UIPassiveItemPop : public RUIBase {
  public:
    // The panel's height beyond the effect text.
    static constexpr float kPanelBaseHeight = 320.0f;

    void OnInit(RUIManager::UINameEnum name) override;
    void OnShow(const UIData* data) override;
    void OnRefresh() override;
    std::vector<std::string> ChildrenAskedFor() const override;

    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::TextMesh> ItemName;
    engine::Ref<engine::TextMesh> ItemDesc;
    engine::Ref<engine::TextMesh> ItemEffect;
    engine::Ref<engine::Image> ItemImage;
    engine::Ref<engine::Button> closeButton;
};

}  // namespace Ruvan
