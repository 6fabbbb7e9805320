#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/RUIBase.h"

namespace engine {
class RectTransform;
class TextMesh;
}  // namespace engine

namespace Ruvan {

// A one-line warning on a small background at a given place of the canvas; it closes by itself
// after the screen manager's tip time.
class UIWarningTip : public RUIBase {
  public:
    void OnInit(RUIManager::UINameEnum name) override;
    // "T" is the text, "Position" the anchored position of the background.
    void OnShow(const UIData* data) override;
    std::vector<std::string> ChildrenAskedFor() const override;

    engine::Ref<engine::TextMesh> Warning;
    engine::Ref<engine::RectTransform> tipBG;
};

}  // namespace Ruvan
