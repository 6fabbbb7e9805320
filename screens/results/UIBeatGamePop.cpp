/*
 * Runs the pop-up for a cleared game. OnInit binds three buttons and sets which of them are
 * visible; OnShow fills the statistics, pauses game time and puts away the other controls. From
 * there Resume either lets time run on or leads to a message, depending on the pass count.
 */
#include "screens/results/UIBeatGamePop.h"

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/text/Localization.h"
#include "framework/controls/ControlManager.h"
#include "screens/results/PopButtons.h"
#include "screens/results/RunStatistics.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

void UIBeatGamePop::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    BindPopButton(*this, "bt_Restart", &UIBeatGamePop::OpenRestart);
    BindPopButton(*this, "bt_Bag", &UIBeatGamePop::OpenBag);
    BindPopButton(*this, "bt_Resume", &UIBeatGamePop::Resume);
    // The bag button has its handler bound like the others but is switched off, so OpenBag is not
    // reached by pressing it.
    if (engine::SceneObject* bag = GetObject("bt_Bag"); bag != nullptr) bag->SetActive(false);
    if (engine::SceneObject* resume = GetObject("bt_Resume"); resume != nullptr) resume->SetActive(true);
}

void UIBeatGamePop::OnShow(const UIData* data) {
    RUIBase::OnShow(data);
    RunStatistics::Fill(*this, false);
    RUnitManager::PauseTime();
    if (ControlManager* controls = ControlManager::Instance(); controls != nullptr) {
        // The joystick is hidden in either case and brought back just when IsJoystick is set.
        controls->HideJoystick();
        if (controls->IsJoystick) controls->ShowJoystick();
    }
    RUIManager::HideSensorDialogs();
    engine::AudioManager::PlaySound("dialog_show");
}

void UIBeatGamePop::OpenRestart() {
    // Unlike OpenBag, this does not close the pop-up first.
    RUIManager::OpenUI(RUIManager::UINameEnum::UIRestartPop);
}

void UIBeatGamePop::OpenBag() {
    ClosePopWindow();
    RUIManager::OpenUI(RUIManager::UINameEnum::UIBagPop);
}

void UIBeatGamePop::Resume() {
    // With kLastPass at 2, counts 0 and 1 resume the game, while 2 and above get the message.
    if (RUnitManager::NewGamePlusCount() < kLastPass) {
        RUnitManager::ResumeTime();
        ClosePopWindow();
        return;
    }
    ClosePopWindow();
    const UIData data{{"Message", engine::Localization::GetTranslation("MESSAGE_NO_CONTENT_FOR_NEXT")}};
    RUIManager::OpenUI(RUIManager::UINameEnum::UIMessagePop, &data);
}

std::vector<std::string> UIBeatGamePop::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    children.insert(children.end(), {"bt_Restart", "bt_Bag", "bt_Resume"});
    RunStatistics::AddChildren(children, false);
    return children;
}

STONETOWER_COMPONENT(UIBeatGamePop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
