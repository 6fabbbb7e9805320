/*
 * Locks a guide's close button for a while and handles the battle pause around it. Start sets the
 * timer, Step runs it down and unlocks the button when it is used up, and ShowLabel writes the
 * text to match. Several screens share one pause, so a closing screen resumes the battle only when
 * no other listed one is up.
 */
#include "screens/guides/GuideCountdown.h"

#include <any>
#include <cmath>

#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextMesh.h"
#include "framework/ui/RUIBase.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

using Name = RUIManager::UINameEnum;

// The screens that pause the battle while they are up.
constexpr Name kPausingScreens[] = {
    Name::UIPausePop,
    Name::UILosePop,
    Name::UIBeatGamePop,
    Name::UIBagPop,
    Name::UIGuideJoystick,
    Name::UIGuideCoordMode,
    Name::UIGuideMeleeAttack,
    Name::UIGuideActiveItem,
    Name::UIGuideCancelOperation,
    Name::UIGuideManaCrystal,
    Name::UIGuideChargedAttack,
    Name::UIGuideTips,
};

}  // namespace

bool GuideCountdown::WantsCountdown(const UIData* data) {
    if (data == nullptr) return true;
    const auto cd = data->find("CD");
    if (cd == data->end()) return true;
    // The pointer form of any_cast gives null instead of throwing, so a "CD" that is not an int
    // counts as a countdown.
    const int* value = std::any_cast<int>(&cd->second);
    return value == nullptr || *value != 0;
}

void GuideCountdown::Start(bool countdown) {
    engine::Button* button = _buttonClose.Get();
    if (countdown) {
        _cdTimer = kLockSeconds;
        if (button != nullptr) button->SetInteractable(false);
        ShowLabel();
        return;
    }
    // Unlocked at once, even when an earlier showing was closed by other means while locked.
    _cdTimer = 0.0f;
    if (button != nullptr) button->SetInteractable(true);
    if (engine::TextMesh* label = _textClose.Get(); label != nullptr)
        label->SetText(engine::Localization::GetTranslation(kCloseTerm));
}

void GuideCountdown::Step(float unscaledDelta) {
    // Once the timer is used up, later frames leave the button and label alone.
    if (_cdTimer <= 0.0f) return;
    _cdTimer -= unscaledDelta;
    if (_cdTimer <= 0.0f) {
        if (engine::Button* button = _buttonClose.Get(); button != nullptr) button->SetInteractable(true);
    }
    ShowLabel();
}

void GuideCountdown::ShowLabel() const {
    engine::TextMesh* label = _textClose.Get();
    if (label == nullptr) return;
    const std::string gotIt = engine::Localization::GetTranslation(kCloseTerm);
    if (_cdTimer <= 0.0f) {
        label->SetText(gotIt);
        return;
    }
    // Rounded up, so 2.1 s left shows (3) and the number does not read 0 while the button is
    // locked.
    label->SetText(gotIt + " (" + std::to_string(static_cast<int>(std::ceil(_cdTimer))) + ")");
}

void GuideCountdown::PauseBattle() {
    RUIManager::HideSensorDialogs();
    RUnitManager::PauseTime();
}

void GuideCountdown::ResumeBattleUnlessPaused(const RUIBase& closing) {
    for (const Name name : kPausingScreens) {
        // The closing screen is passed over, so its own isOnScreen cannot keep the battle paused.
        const RUIBase* screen = RUIManager::GetUI<RUIBase>(name);
        if (screen != nullptr && screen != &closing && screen->isOnScreen) return;
    }
    RUnitManager::ResumeTime();
}

}  // namespace Ruvan
