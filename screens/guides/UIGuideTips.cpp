/*
 * Shows a text tip and has the battle wait meanwhile. OnInit finds the children and hands the
 * close button and its label to the countdown, which Update then steps with frame time. OnShow
 * pauses the battle, fills in the texts, starts the countdown and last fits the box to the text.
 * OnHide leaves it to GuideCountdown whether the battle goes on.
 */
#include "screens/guides/UIGuideTips.h"

#include <any>

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "screens/hud/HudChildren.h"

namespace Ruvan {
namespace {

// A value stored as anything but std::string, such as a string literal, gives null just like a
// missing key. The pointer leads into data, so use it while data lives.
const std::string* TextOf(const UIData* data, const char* key) {
    if (data == nullptr) return nullptr;
    const auto it = data->find(key);
    return it != data->end() ? std::any_cast<std::string>(&it->second) : nullptr;
}

}  // namespace

void UIGuideTips::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    _panel = HudChildren::Component<engine::RectTransform>(*this, "DialogBackground");
    _textTitle = HudChildren::Component<engine::TextMesh>(*this, "TextTitle");
    _textContent = HudChildren::Component<engine::TextMesh>(*this, "TextContent");
    if (engine::SceneObject* close = GetObject("ButtonClose"); close != nullptr) {
        if (auto* button = close->GetComponent<engine::Button>(); button != nullptr) {
            // Cleared first, so that the click runs this one handler.
            button->OnClick().Clear();
            button->OnClick().Add(this, &UIGuideTips::CloseGuide);
            _countdown._buttonClose = engine::Ref<engine::Button>(button);
        }
        // The label is taken by position: it must stay the button's first child.
        if (engine::Transform* label = close->GetTransform().GetChild(0); label != nullptr)
            _countdown._textClose =
                engine::Ref<engine::TextMesh>(label->GetObject().GetComponent<engine::TextMesh>());
    }
}

void UIGuideTips::OnShow(const UIData* data) {
    RUIBase::OnShow(data);
    GuideCountdown::PauseBattle();
    if (engine::TextMesh* title = _textTitle.Get(); title != nullptr) {
        const std::string* given = TextOf(data, "A");
        title->SetText(given != nullptr ? *given : engine::Localization::GetTranslation("TIPS"));
    }
    // Without a text the tip keeps the one it showed last.
    if (const std::string* text = TextOf(data, "T"); text != nullptr && !IsNull(_textContent))
        _textContent->SetText(*text);
    _countdown.Start(GuideCountdown::WantsCountdown(data));
    // Measured after SetText, since the height comes from the current text: 120 of text gives a
    // box of 400. The width is kept.
    engine::RectTransform* box = _panel.Get();
    if (box != nullptr && !IsNull(_textContent))
        box->SetSizeDelta({box->GetSizeDelta().x, _textContent->GetPreferredHeight() + kBoxBaseHeight});
    engine::AudioManager::PlaySound("dialog_show");
}

void UIGuideTips::Update() {
    // Unscaled time keeps the lock counting down even when game time is slowed or stopped.
    _countdown.Step(engine::Time::UnscaledDeltaTime());
}

void UIGuideTips::CloseGuide() {
    ClosePopWindow();
}

void UIGuideTips::OnHide(bool hasAnim) {
    RUIBase::OnHide(hasAnim);
    // Done here and not in CloseGuide, so that a hide by another route counts too.
    GuideCountdown::ResumeBattleUnlessPaused(*this);
}

std::vector<std::string> UIGuideTips::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    children.insert(children.end(), {"DialogBackground", "TextTitle", "TextContent", "ButtonClose"});
    return children;
}

STONETOWER_COMPONENT(UIGuideTips, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
