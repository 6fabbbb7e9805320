#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/RUIBase.h"

namespace engine {
class Button;
class SceneObject;
class TextMesh;
}  // namespace engine

namespace Ruvan {

// The short pop-up of a ground item in battle: its name in its rarity's colour, a pick button and
// a details button that opens the detailed pop-up. It shows the drop manager's details of the item
// in reach, filled again at every refresh.
class UISimpleItemPickPop : public RUIBase {
  public:
    void OnInit(RUIManager::UINameEnum name) override;
    void OnRefresh() override;
    std::vector<std::string> ChildrenAskedFor() const override;

    // The hero takes the ground item in reach.
    void Pick();
    // This pop-up closes and the detailed one opens.
    void Details();

    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::TextMesh> ItemName;
    engine::Ref<engine::Button> PickupButton;
    engine::Ref<engine::Button> DetailsButton;
};

}  // namespace Ruvan
