#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/RUIBase.h"
#include "screens/guides/GuideCountdown.h"

namespace engine {
class RectTransform;
class TextMesh;
}  // namespace engine

namespace Ruvan {

// A titled text tip whose box grows with its text. The battle waits while it is up; opened by a
// tutorial, its close button is locked for 3 s.
class UIGuideTips : public RUIBase {
  public:
    // The box's height beyond its text.
    static constexpr float kBoxBaseHeight = 280.0f;

    void OnInit(RUIManager::UINameEnum name) override;
    void OnShow(const UIData* data) override;
    void OnHide(bool hasAnim) override;
    void Update() override;
    std::vector<std::string> ChildrenAskedFor() const override;

    void CloseGuide();
    const GuideCountdown& Countdown() const { return _countdown; }

    engine::Ref<engine::RectTransform> _panel;
    engine::Ref<engine::TextMesh> _textTitle;
    engine::Ref<engine::TextMesh> _textContent;

  private:
    GuideCountdown _countdown;
};

}  // namespace Ruvan
