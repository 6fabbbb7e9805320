#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class InputField;
}

namespace Ruvan {

// What the account pop-ups share: the typed text of a field and the message box above them.
class AccountPopText {
  public:
    // The text as typed; empty without a field.
    static std::string Of(const engine::Ref<engine::InputField>& field);
    // The message box with this text (also logged, "Message: TEXT"); it stands above the account
    // pop-ups.
    static void ShowMessage(const std::string& text);
};

}  // namespace Ruvan
