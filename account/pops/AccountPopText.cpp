#include "account/pops/AccountPopText.h"

#include "engine/services/Log.h"
#include "engine/ui/InputField.h"
#include "framework/ui/RUIManager.h"
#include "framework/ui/UIData.h"

namespace Ruvan {

std::string AccountPopText::Of(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* input = field.Get();
    return input == nullptr ? std::string() : input->GetText();
}

// The text also goes to the log: it is a fixed text, a transport failure or the service's message,
// never a credential.
void AccountPopText::ShowMessage(const std::string& text) {
    engine::Log::Info("Message: " + text);
    const UIData data{{"Message", text}};
    RUIManager::OpenUI(RUIManager::UINameEnum::UIMessagePop, &data);
}

}  // namespace Ruvan
