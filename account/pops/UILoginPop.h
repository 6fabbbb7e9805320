#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/RUIBase.h"

namespace engine {
class Button;
class InputField;
class TextMesh;
}  // namespace engine

namespace Ruvan {

// The sign-in pop-up: a phone number, a send-code button that stays locked while the service's
// countdown runs, a code and the login button.
class UILoginPop : public RUIBase {
  public:
    void OnInit(RUIManager::UINameEnum name) override;
    void Update() override;
    std::vector<std::string> ChildrenAskedFor() const override;

    void SendCode();
    void Login();

    engine::Ref<engine::InputField> _inputPhoneNumber;
    engine::Ref<engine::InputField> _inputVerifyCode;
    engine::Ref<engine::Button> _buttonSendCode;
    engine::Ref<engine::TextMesh> _labelSendCode;
};

}  // namespace Ruvan
