#include "screens/hud/UIGamingPage.h"

#include "engine/content/ComponentRegistry.h"

namespace Ruvan {
namespace {

struct PageState {
    engine::Ref<UIGamingPage> Instance;
};

PageState& State() {
    static PageState state;
    return state;
}

}  // namespace

UIGamingPage* UIGamingPage::Instance() {
    return State().Instance.Get();
}

void UIGamingPage::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    State().Instance = this;
}

void UIGamingPage::FlashStoneWarning() {
    ++_stoneWarnings;
}

STONETOWER_COMPONENT(UIGamingPage, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
