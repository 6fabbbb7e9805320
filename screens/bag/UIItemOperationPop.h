#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/RUIBase.h"

namespace engine {
class Button;
class Image;
class TextMesh;
}  // namespace engine

namespace Ruvan {

// Stand-in for the weapon operation pop-up (discard, discard all, lock), which a later issue
// builds: until then it shows the held card's weapon, its name in its rarity's colour and its
// picture, and its close button takes it off and leaves the bag as it was.
class UIItemOperationPop : public RUIBase {
  public:
    void OnInit(RUIManager::UINameEnum name) override;
    void OnShow(const UIData* data) override;
    void OnRefresh() override;
    std::vector<std::string> ChildrenAskedFor() const override;

    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::TextMesh> ItemName;
    engine::Ref<engine::Image> ItemImage;
    engine::Ref<engine::Button> closeButton;
};

}  // namespace Ruvan
