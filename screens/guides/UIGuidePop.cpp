/*
 * Runs a guide pop-up around _countdown. OnInit finds the close button and its label and hands
 * them over; OnShow pauses the battle and starts the countdown, Update steps it, and a click
 * closes the window. OnHide lets the battle resume, so each showing needs its hide.
 */
#include "screens/guides/UIGuidePop.h"

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextMesh.h"

namespace Ruvan {

void UIGuidePop::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    if (engine::SceneObject* close = GetObject("ButtonClose"); close != nullptr) {
        if (auto* button = close->GetComponent<engine::Button>(); button != nullptr) {
            // Cleared first, so that a repeated OnInit does not add the handler twice.
            button->OnClick().Clear();
            button->OnClick().Add(this, &UIGuidePop::CloseGuide);
            _countdown._buttonClose = engine::Ref<engine::Button>(button);
        }
        if (engine::Transform* label = close->GetTransform().GetChild(0); label != nullptr)
            _countdown._textClose =
                engine::Ref<engine::TextMesh>(label->GetObject().GetComponent<engine::TextMesh>());
    }
}

void UIGuidePop::OnShow(const UIData* data) {
    RUIBase::OnShow(data);
    GuideCountdown::PauseBattle();
    _countdown.Start(GuideCountdown::WantsCountdown(data));
    engine::AudioManager::PlaySound("dialog_show");
}

void UIGuidePop::Update() {
    // Unscaled time keeps the lock running down even while game time is stopped.
    _countdown.Step(engine::Time::UnscaledDeltaTime());
}

void UIGuidePop::CloseGuide() {
    ClosePopWindow();
}

void UIGuidePop::OnHide(bool hasAnim) {
    RUIBase::OnHide(hasAnim);
    GuideCountdown::ResumeBattleUnlessPaused(*this);
}

std::vector<std::string> UIGuidePop::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    // The same name OnInit looks up; the two have to change together.
    children.push_back("ButtonClose");
    return children;
}

STONETOWER_COMPONENT(UIGuidePop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
