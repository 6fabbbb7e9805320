#include "screens/hud/UIGamingMessageBar.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

struct State {
    // Process-long: the bar lives as long as the UI root.
    engine::Ref<UIGamingMessageBar> Instance;
};
RManagerState<State> state("UIGamingMessageBar");

}  // namespace

UIGamingMessageBar* UIGamingMessageBar::Instance() {
    return state->Instance.Get();
}

void UIGamingMessageBar::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    state->Instance = this;
}

STONETOWER_COMPONENT(UIGamingMessageBar, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
