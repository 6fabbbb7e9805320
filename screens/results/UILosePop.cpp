#include "screens/results/UILosePop.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/singletons/RManagerState.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

struct State {
    // Run: set just before the pop-up opens, emptied when it shows.
    std::string FailWord;
};
RManagerState<State> state("UILosePop");

}  // namespace

std::string& UILosePop::FailWord() {
    return state->FailWord;
}

void UILosePop::OnShow(const UIData* data) {
    RUIBase::OnShow(data);
    _failText = state->FailWord;
    state->FailWord.clear();
    RUnitManager::PauseTime();
}

STONETOWER_COMPONENT(UILosePop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
