/*
 * Connects the sign-in form to the account client, which makes the requests and keeps the
 * countdown. OnInit finds the children and stores references to the inputs, the send button and
 * its label; a missing child leaves its reference empty, and the later uses allow for that. Update
 * then polls the countdown to lock or release the send button, while SendCode and Login read the
 * fields and pass on only text that is not blank.
 */
#include "account/pops/UILoginPop.h"

#include "account/client/NetworkManager.h"
#include "account/pops/AccountPopText.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextMesh.h"

namespace Ruvan {

void UILoginPop::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    if (engine::SceneObject* close = GetObject("ButtonClose"); close != nullptr) {
        if (auto* button = close->GetComponent<engine::Button>(); button != nullptr) {
            // Without this, a repeated OnInit would add a second listener beside the first.
            button->OnClick().Clear();
            button->OnClick().Add(static_cast<RUIBase*>(this), &RUIBase::ClosePopWindow);
        }
    }
    if (engine::SceneObject* login = GetObject("ButtonLogin"); login != nullptr) {
        if (auto* button = login->GetComponent<engine::Button>(); button != nullptr) {
            button->OnClick().Clear();
            button->OnClick().Add(this, &UILoginPop::Login);
        }
    }
    if (engine::SceneObject* send = GetObject("ButtonSendCode"); send != nullptr) {
        // Kept as a member, unlike the other two buttons, because Update locks and unlocks it.
        _buttonSendCode = send->GetComponent<engine::Button>();
        if (engine::Button* button = _buttonSendCode.Get(); button != nullptr) {
            button->OnClick().Clear();
            button->OnClick().Add(this, &UILoginPop::SendCode);
        }
    }
    if (engine::SceneObject* label = GetObject("LabelSendCode"); label != nullptr)
        _labelSendCode = label->GetComponent<engine::TextMesh>();
    if (engine::SceneObject* phone = GetObject("InputPhoneNumber"); phone != nullptr)
        _inputPhoneNumber = phone->GetComponent<engine::InputField>();
    if (engine::SceneObject* code = GetObject("InputVerifyCode"); code != nullptr)
        _inputVerifyCode = code->GetComponent<engine::InputField>();
}

void UILoginPop::Update() {
    // Asked anew on each update: the pop-up holds no timer of its own, so one that is reopened
    // shows the time still left.
    const int countdown = NetworkManager::Instance()->GetVerifyCodeCountdown();
    if (engine::Button* button = _buttonSendCode.Get(); button != nullptr)
        button->SetInteractable(countdown <= 0);
    // At 0 the label carries the translated prompt; at 42 it reads "42" while the button stays
    // locked.
    if (engine::TextMesh* label = _labelSendCode.Get(); label != nullptr)
        label->SetText(countdown <= 0 ? engine::Localization::GetTranslation("SEND_VERIFY_CODE")
                                      : std::to_string(countdown));
}

void UILoginPop::SendCode() {
    const std::string phone = AccountPopText::Of(_inputPhoneNumber);
    if (engine::Utf8::IsBlank(phone)) {
        AccountPopText::ShowMessage(engine::Localization::GetTranslation("PROMPT_EMPTY_PHONE_NUMBER"));
        return;
    }
    NetworkManager::Instance()->GetVeryfyCode(phone);
}

void UILoginPop::Login() {
    const std::string phone = AccountPopText::Of(_inputPhoneNumber);
    const std::string code = AccountPopText::Of(_inputVerifyCode);
    // The phone number is checked before the code, so with both blank a single message asks for
    // the phone number.
    if (engine::Utf8::IsBlank(phone)) {
        AccountPopText::ShowMessage(engine::Localization::GetTranslation("PROMPT_EMPTY_PHONE_NUMBER"));
        return;
    }
    if (engine::Utf8::IsBlank(code)) {
        AccountPopText::ShowMessage(engine::Localization::GetTranslation("PROMPT_EMPTY_VERIFY_CODE"));
        return;
    }
    NetworkManager::Instance()->PhoneLogin(phone, code);
}

std::vector<std::string> UILoginPop::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    // These are the names OnInit passes to GetObject; the two have to change together.
    children.insert(children.end(), {"InputPhoneNumber", "InputVerifyCode", "ButtonSendCode", "LabelSendCode",
                                     "ButtonLogin", "ButtonClose"});
    return children;
}

STONETOWER_COMPONENT(UILoginPop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
