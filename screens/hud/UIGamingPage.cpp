#include "screens/hud/UIGamingPage.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

struct State {
    // Process-long: the page lives as long as the UI root.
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

void UIGamingPage::FadeItemGrid(bool isFade) {
    if (_isItemGridFaded == isFade) return;
    _isItemGridFaded = isFade;
}

void UIGamingPage::RefreshItemSlots() {
    ++_refreshes;
}

void UIGamingPage::ChargeEffect() {
    ++_chargeEffects;
}

STONETOWER_COMPONENT(UIGamingPage, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
