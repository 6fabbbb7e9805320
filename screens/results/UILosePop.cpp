/*
 * Runs the defeat pop-up. The reason travels through shared state: it is written by way of
 * FailWord before the screen opens, and OnShow moves it into the screen and empties the shared
 * copy. OnShow also fills the statistics with the last-hit row and pauses game time, which Restart
 * has to undo.
 */
#include "screens/results/UILosePop.h"

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/TextMesh.h"
#include "framework/singletons/RManagerState.h"
#include "screens/results/PopButtons.h"
#include "screens/results/RunStatistics.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

struct State {
    // Run: set just before the pop-up opens, emptied when it shows.
    std::string FailWord;
};
// Kept apart from any UILosePop object, so the static FailWord can be used without one.
RManagerState<State> state("UILosePop");

}  // namespace

std::string& UILosePop::FailWord() {
    return state->FailWord;
}

void UILosePop::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    BindPopButton(*this, "bt_Restart", &UILosePop::Restart);
    BindPopButton(*this, "bt_Bag", &UILosePop::OpenBag);
}

void UILosePop::OnShow(const UIData* data) {
    RUIBase::OnShow(data);
    // The copy has to be taken before the clear. If the pop-up shows again with no new reason set,
    // the text is empty rather than the old reason.
    _failText = state->FailWord;
    state->FailWord.clear();
    if (engine::SceneObject* fail = GetObject("FailText"); fail != nullptr)
        if (auto* text = fail->GetComponent<engine::TextMesh>(); text != nullptr) text->SetText(_failText);
    RunStatistics::Fill(*this, true);
    RUnitManager::PauseTime();
    engine::AudioManager::PlaySound("dialog_show");
}

void UILosePop::Restart() {
    ClosePopWindow();
    // OnShow paused time, so it is set running again before the new run is asked for.
    RUnitManager::ResumeTime();
    RUnitManager::RestartGame();
}

void UILosePop::OpenBag() {
    // Game time is not resumed on this way out.
    ClosePopWindow();
    RUIManager::OpenUI(RUIManager::UINameEnum::UIBagPop);
}

std::vector<std::string> UILosePop::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    children.insert(children.end(), {"FailText", "bt_Restart", "bt_Bag"});
    RunStatistics::AddChildren(children, true);
    return children;
}

STONETOWER_COMPONENT(UILosePop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
