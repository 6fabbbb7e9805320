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

// The store's item pop-up: the stocked item in reach with its price, name (in its rarity's
// colour), description, effect text, picture and kind, and the buy button. Every showing reads
// the store's details again, so one screen serves every store; the panel grows with the effect.
class UIStorePurchaseItem : public RUIBase {
  public:
    // The panel's height beyond the effect text.
    static constexpr float kPanelBaseHeight = 420.0f;

    void OnInit(RUIManager::UINameEnum name) override;
    void OnShow(const UIData* data) override;
    std::vector<std::string> ChildrenAskedFor() const override;

    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::TextMesh> ItemCost;
    engine::Ref<engine::TextMesh> ItemName;
    engine::Ref<engine::TextMesh> ItemDesc;
    engine::Ref<engine::TextMesh> ItemEffect;
    engine::Ref<engine::Image> ItemImage;
    engine::Ref<engine::Image> ItemTypeImage;
    engine::Ref<engine::Button> ItemBuyButt;

  private:
    void Buy();
};

}  // namespace Ruvan
