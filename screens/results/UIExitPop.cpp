#include "screens/results/UIExitPop.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/status/RGameManager.h"
#include "screens/results/PopButtons.h"

namespace Ruvan {

void UIExitPop::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    BindPopButton(*this, "bt_Yes", &UIExitPop::Confirm);
    BindPopButton(*this, "bt_No", static_cast<void (UIExitPop::*)()>(&RUIBase::ClosePopWindow));
}

// The status change hides the run's screens, tears the run down and resumes game time.
void UIExitPop::Confirm() {
    RGameManager::ChangeStatus(GameStatusEnum::MainUI, 0.0f, GameStatusEnum::None);
}

std::vector<std::string> UIExitPop::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    children.insert(children.end(), {"bt_Yes", "bt_No"});
    return children;
}

STONETOWER_COMPONENT(UIExitPop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
