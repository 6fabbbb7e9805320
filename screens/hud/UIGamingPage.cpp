#include "screens/hud/UIGamingPage.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

// Process-long: the page lives as long as the UI root.
struct State {
    engine::Ref<UIGamingPage> Instance;
};
RManagerState<State> state("UIGamingPage");

}  // namespace

UIGamingPage* UIGamingPage::Instance() {
    return state->Instance.Get();
}

void UIGamingPage::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    state->Instance = this;
}

void UIGamingPage::FlashStoneWarning() {
    ++_stoneWarnings;
}

STONETOWER_COMPONENT(UIGamingPage, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
