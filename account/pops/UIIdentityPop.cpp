/*
 * Ties the identity form's buttons and fields to their scene objects, checks what was typed and
 * hands it to the account client. OnInit has to run first, since it fills the two field references
 * that Identify reads. A press of the identify button reads both fields, runs CheckInputs on them
 * and ends either in a message box or in a request through NetworkManager, which also deals with
 * the answer.
 */
#include "account/pops/UIIdentityPop.h"

#include "account/client/NetworkManager.h"
#include "account/pops/AccountPopText.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace Ruvan {
namespace {

constexpr std::size_t kIdNumberLength = 18;

bool IsIdNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == 'X' || c == 'x';
}

}  // namespace

void UIIdentityPop::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    if (engine::SceneObject* close = GetObject("ButtonClose"); close != nullptr) {
        // The listeners are cleared before one is added, so a second OnInit on the same button
        // cannot make one press act twice.
        if (auto* button = close->GetComponent<engine::Button>(); button != nullptr) {
            button->OnClick().Clear();
            button->OnClick().Add(static_cast<RUIBase*>(this), &RUIBase::ClosePopWindow);
        }
    }
    if (engine::SceneObject* identify = GetObject("ButtonIdentify"); identify != nullptr) {
        if (auto* button = identify->GetComponent<engine::Button>(); button != nullptr) {
            button->OnClick().Clear();
            button->OnClick().Add(this, &UIIdentityPop::Identify);
        }
    }
    if (engine::SceneObject* input = GetObject("InputName"); input != nullptr)
        _inputName = input->GetComponent<engine::InputField>();
    if (engine::SceneObject* input = GetObject("InputIdNumber"); input != nullptr)
        _inputIdNumber = input->GetComponent<engine::InputField>();
}

std::string UIIdentityPop::CheckInputs(const std::string& name, const std::string& idNumber) {
    // The first failed check decides the message: with both fields blank, only the name is asked
    // for.
    if (engine::Utf8::IsBlank(name)) return "请输入您的姓名。";
    if (engine::Utf8::IsBlank(idNumber)) return "请输入您的身份证号码。";
    // Any other character is not ASCII or not allowed, so counting bytes is counting characters.
    bool allowed = true;
    for (const char c : idNumber)
        allowed = allowed && IsIdNumberCharacter(c);
    // Eighteen digits pass, as do 17 digits and an X; 17 digits alone fail on the count.
    if (!allowed || engine::Utf8::CodePointCount(idNumber) != kIdNumberLength)
        return "请输入正确的身份证号码。";
    return {};
}

void UIIdentityPop::Identify() {
    const std::string name = AccountPopText::Of(_inputName);
    const std::string idNumber = AccountPopText::Of(_inputIdNumber);
    if (const std::string problem = CheckInputs(name, idNumber); !problem.empty()) {
        AccountPopText::ShowMessage(problem);
        return;
    }
    NetworkManager::Instance()->VerifyIdentity(name, idNumber);
}

std::vector<std::string> UIIdentityPop::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    // OnInit looks these names up, so a child added there belongs in this list too.
    children.insert(children.end(), {"InputName", "InputIdNumber", "ButtonIdentify", "ButtonClose"});
    return children;
}

STONETOWER_COMPONENT(UIIdentityPop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
