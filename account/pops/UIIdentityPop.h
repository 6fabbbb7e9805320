#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/RUIBase.h"

namespace engine {
class InputField;
}

namespace Ruvan {

// The identity pop-up: full name and an 18-character identity number, checked here before the
// service is asked.
class UIIdentityPop : public RUIBase {
  public:
    void OnInit(RUIManager::UINameEnum name) override;
    std::vector<std::string> ChildrenAskedFor() const override;

    void Identify();
    // The fixed text of the first check the two inputs fail; empty when they pass.
    static std::string CheckInputs(const std::string& name, const std::string& idNumber);

    engine::Ref<engine::InputField> _inputName;
    engine::Ref<engine::InputField> _inputIdNumber;
};

}  // namespace Ruvan
