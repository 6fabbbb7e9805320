#include "screens/hud/UIGamingMessageBar.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

struct State {
    // Process-long: the toolbar lives as long as the UI root.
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
    ShowLevel(0, 0);
    HideBossBar();
}

void UIGamingMessageBar::ShowLevel(std::int32_t level, std::int32_t wave) {
    _level = level;
    _wave = wave;
}

void UIGamingMessageBar::SetBossBarPercentage(float v, float max) {
    _bossValue = v;
    _bossMax = max;
}

STONETOWER_COMPONENT(UIGamingMessageBar, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
