/*
 * Asks for confirmation before restarting: yes closes the pop-up, resumes game time and restarts
 * the run, while no just closes it.
 */
#include "screens/results/UIRestartPop.h"

#include "engine/content/ComponentRegistry.h"
#include "screens/results/PopButtons.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

void UIRestartPop::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    BindPopButton(*this, "bt_Yes", &UIRestartPop::Confirm);
    // The cast turns the base-class method pointer into one of UIRestartPop, because BindPopButton
    // deduces a single class from both the screen and the handler.
    BindPopButton(*this, "bt_No", static_cast<void (UIRestartPop::*)()>(&RUIBase::ClosePopWindow));
}

void UIRestartPop::Confirm() {
    ClosePopWindow();
    RUnitManager::ResumeTime();
    RUnitManager::RestartGame();
}

std::vector<std::string> UIRestartPop::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    children.insert(children.end(), {"bt_Yes", "bt_No"});
    return children;
}

STONETOWER_COMPONENT(UIRestartPop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
