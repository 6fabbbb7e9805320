#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/RUIBase.h"

namespace engine {
class Button;
class RectTransform;
class TextMesh;
}  // namespace engine

namespace Ruvan {

// A message in a panel that grows with its text, normally with an OK button that closes it and
// resumes game time; without the button ("NoButton") it stays until its caller closes it.
class UIMessagePop : public RUIBase {
  public:
    // The panel's height beyond its text, with and without the button.
    static constexpr float kHeightWithButton = 230.0f;
    static constexpr float kHeightWithoutButton = 150.0f;

    void OnInit(RUIManager::UINameEnum name) override;
    // "Message" is the text (empty without it); "NoButton" true leaves out the button and the
    // touch-blocking background.
    void OnShow(const UIData* data) override;
    std::vector<std::string> ChildrenAskedFor() const override;

    // The OK button: game time resumes (when the unit manager paused it) and the box closes.
    void CloseMessagePop();

    // The text's height as laid out in its rectangle: its lines times the line height.
    static float PreferredHeight(const engine::TextMesh& text);

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::SceneObject> _transparentBg;
    engine::Ref<engine::RectTransform> _panel;
    engine::Ref<engine::TextMesh> _textMessage;
};

}  // namespace Ruvan
