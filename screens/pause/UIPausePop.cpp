/*
 * Runs the pause pop-up: OnInit finds the children, binds the handlers and loads the saved
 * settings into the widgets, and OnShow stops game time and refreshes what depends on the run. A
 * changed setting goes to the live object that uses it, if there is one, and to the preferences,
 * so it also holds when that object is absent. The control mode is read back from ControlManager
 * rather than kept here, so its handlers change the manager first and then redraw through
 * UpdateControlModeUI.
 */
#include "screens/pause/UIPausePop.h"

#include <cmath>

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Analytics.h"
#include "engine/services/Preferences.h"
#include "engine/services/SystemServices.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITweens.h"
#include "framework/controls/ControlManager.h"
#include "items/slots/ActiveItemDrag.h"
#include "screens/guides/GuideCountdown.h"
#include "screens/hud/UIGamingMessageBar.h"
#include "screens/pause/SceneMusic.h"
#include "screens/results/PopButtons.h"
#include "units/events/GameEventManager.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

constexpr engine::Vector2 kTipPosition{0.0f, 400.0f};

// A child the screen lacks gives an empty ref rather than an error, which is why each use of the
// stored refs checks Get() for null first.
template <typename T>
engine::Ref<T> Find(RUIBase& screen, const std::string& name) {
    engine::SceneObject* object = screen.GetObject(name);
    return object != nullptr ? engine::Ref<T>(object->GetComponent<T>()) : engine::Ref<T>();
}

template <typename T>
void Show(const engine::Ref<T>& ref, bool shown) {
    if (T* component = ref.Get(); component != nullptr) component->GetObject().SetActive(shown);
}

void SetText(RUIBase& screen, const std::string& child, const std::string& text) {
    if (auto ref = Find<engine::TextMesh>(screen, child); ref.Get() != nullptr) ref.Get()->SetText(text);
}

// Saves at once, so a switch flipped during a pause is kept even if the game ends without a
// regular shutdown.
void SetSaved(const char* key, int value) {
    engine::Preferences::SetInt(key, value);
    engine::Preferences::Save();
}

// Binds a toggle's value to one handler of the pop-up, replacing whatever was bound.
void BindToggle(UIPausePop& pop, const engine::Ref<engine::Toggle>& toggle,
                void (UIPausePop::*handler)(bool)) {
    if (engine::Toggle* t = toggle.Get(); t != nullptr) {
        // Without the clear, running OnInit again would leave the handler bound twice and run it
        // twice per change.
        t->OnValueChanged().Clear();
        t->OnValueChanged().Add(&pop, handler);
    }
}

}  // namespace

// Level 12 gives "××++" (12 / 5 = 2, 12 % 5 = 2), level -3 gives "---", and level 0 gives an empty
// string.
std::string UIPausePop::FlowLevelMarks(std::int32_t level) {
    std::string marks;
    if (level < 0) {
        // Counts up from the level to 0 instead of negating it, since the lowest 32-bit value has
        // no positive counterpart.
        for (std::int64_t i = level; i < 0; ++i)
            marks += "-";
        return marks;
    }
    for (std::int32_t i = 0; i < level / 5; ++i)
        marks += "×";
    for (std::int32_t i = 0; i < level % 5; ++i)
        marks += "+";
    return marks;
}

// Each name looked up on the screen here is also listed in ChildrenAskedFor; a child added in one
// place belongs in the other too.
void UIPausePop::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    panel = Find<engine::RectTransform>(*this, "DialogBg");
    controlText = Find<engine::TextMesh>(*this, "TextControlMode");
    toggleAutoAim = Find<engine::Toggle>(*this, "ToggleAutoAim");
    _btnCoord = Find<engine::Button>(*this, "BtnCoord");
    _btnJoystick1 = Find<engine::Button>(*this, "BtnJoystick1");
    _btnJoystick2 = Find<engine::Button>(*this, "BtnJoystick2");
    _imgCoord = Find<engine::Image>(*this, "ImageCoord");
    _imgJoystick1 = Find<engine::Image>(*this, "ImageJoystick1");
    _imgJoystick2 = Find<engine::Image>(*this, "ImageJoystick2");
    _tglMusic = Find<engine::Toggle>(*this, "ToggleMusic");
    _tglSound = Find<engine::Toggle>(*this, "ToggleSound");
    _tglShowTimer = Find<engine::Toggle>(*this, "ToggleShowTimer");
    _tglDamageNumber = Find<engine::Toggle>(*this, "ToggleShowDamage");
    _txtFlowLevel = Find<engine::TextMesh>(*this, "TextFlowLevel");
    _sldSensitivity = Find<engine::Slider>(*this, "SliderSensitivity");
    // The label is reached through the slider's own transform, not through the screen, so it is
    // not among the names in ChildrenAskedFor.
    if (engine::Slider* slider = _sldSensitivity.Get(); slider != nullptr)
        if (engine::Transform* label = slider->GetObject().GetTransform().Find("Label"); label != nullptr)
            _txtSensitivity = label->GetObject().GetComponent<engine::TextMesh>();
    _btnLevelDown = Find<engine::Button>(*this, "BtnLevelDown");
    _btnLevelUp = Find<engine::Button>(*this, "BtnLevelUp");

    BindPopButton(*this, "BtnResume", &UIPausePop::ReturnGame);
    BindPopButton(*this, "BtnRestart", &UIPausePop::RestartGame);
    BindPopButton(*this, "BtnExit", &UIPausePop::OpenExitUI);
    BindPopButton(*this, "BtnManual", &UIPausePop::OpenManual);
    BindPopButton(*this, "BtnDistinctID", &UIPausePop::CopyIDToClipboard);
    BindPopButton(*this, "BtnLevelDown", &UIPausePop::LevelDown);
    BindPopButton(*this, "BtnLevelUp", &UIPausePop::LevelUp);
    BindPopButton(*this, "BtnCoord", &UIPausePop::ChangeToCoordMode);
    BindPopButton(*this, "BtnJoystick1", &UIPausePop::ChangeToJoystick1);
    BindPopButton(*this, "BtnJoystick2", &UIPausePop::ChangeToJoystick2);
    BindToggle(*this, toggleAutoAim, &UIPausePop::ChangeAimingType);
    BindToggle(*this, _tglMusic, &UIPausePop::MusicSwitch);
    BindToggle(*this, _tglSound, &UIPausePop::SoundSwitch);
    BindToggle(*this, _tglShowTimer, &UIPausePop::TimerSwitch);
    BindToggle(*this, _tglDamageNumber, &UIPausePop::DamageNumberSwitch);
    if (engine::Slider* slider = _sldSensitivity.Get(); slider != nullptr) {
        slider->OnValueChanged().Clear();
        slider->OnValueChanged().Add(this, &UIPausePop::OnSensitivityChanged);
    }

    SetText(*this, "TextDistinctID", engine::Analytics::DistinctId());
    const ControlManager* controls = ControlManager::Instance();
    // The widgets are set without notifying because their handlers are already bound: a plain set
    // would save the settings again and could stop or restart the music. With no ControlManager
    // the toggle shows auto aim as on.
    if (engine::Toggle* t = toggleAutoAim.Get(); t != nullptr)
        t->SetIsOnWithoutNotify(controls == nullptr || controls->IsAutoAim);
    // Matches what the switch handlers store: 1 for on, 0 for off.
    const auto preset = [](const engine::Ref<engine::Toggle>& toggle, const char* key) {
        if (engine::Toggle* t = toggle.Get(); t != nullptr)
            t->SetIsOnWithoutNotify(engine::Preferences::GetInt(key) > 0);
    };
    preset(_tglMusic, "Music");
    preset(_tglSound, "Sound");
    preset(_tglShowTimer, UIGamingMessageBar::kShowTimerKey);
    preset(_tglDamageNumber, "DamageNumber");
    SetText(*this, "TextVersion", "v" + engine::Application::Version());
    // The slider and its label get the same number, taken from the live controls or, without them,
    // from the default.
    const int sensitivity = controls != nullptr ? controls->Sensitivity : ControlManager::kDefaultSensitivity;
    if (engine::Slider* slider = _sldSensitivity.Get(); slider != nullptr)
        slider->SetValueWithoutNotify(static_cast<float>(sensitivity));
    ShowSensitivityLabel(sensitivity);
    UpdateControlModeUI();
}

void UIPausePop::OnShow(const UIData* data) {
    // An item being aimed ends unpaid before time stops, however the pop-up was opened.
    ActiveItemDrag::CancelDrag();
    RUIBase::OnShow(data);
    RUnitManager::PauseTime();
    if (ControlManager* controls = ControlManager::Instance(); controls != nullptr) {
        // Hidden in either mode and shown again only in joystick mode, so coord mode is left
        // without a joystick on screen.
        controls->HideJoystick();
        if (controls->IsJoystick) controls->ShowJoystick();
    }
    RUIManager::HideSensorDialogs();
    UpdateFlowLevel();
    // Asked again at each opening, because the same pop-up can be opened both before and after the
    // run stops being new.
    const bool newRun = RUnitManager::IsNewRun();
    Show(_btnLevelDown, newRun);
    Show(_btnLevelUp, newRun);
    // Running sounds are cut before the dialog's own sound starts; the other way round, the stop
    // could silence that one too.
    engine::AudioManager::StopCategory(engine::AudioManager::kSoundCategory);
    engine::AudioManager::PlaySound("dialog_show");
}

// However the pop-up closes, game time runs again, unless another screen still holds it.
void UIPausePop::OnHide(bool hasAnim) {
    RUIBase::OnHide(hasAnim);
    GuideCountdown::ResumeBattleUnlessPaused(*this);
}

// Time is resumed here ahead of the close; other ways of closing leave it to OnHide.
void UIPausePop::ReturnGame() {
    RUnitManager::ResumeTime();
    ClosePopWindow();
}

void UIPausePop::RestartGame() {
    RUIManager::OpenUI(RUIManager::UINameEnum::UIRestartPop);
}

void UIPausePop::OpenExitUI() {
    RUIManager::OpenUI(RUIManager::UINameEnum::UIExitPop);
}

void UIPausePop::OpenManual() {
    RUIManager::OpenUI(RUIManager::UINameEnum::UIManual);
}

// Reads the id afresh from the same source as the text set in OnInit, so what is copied is what
// the player sees.
void UIPausePop::CopyIDToClipboard() {
    engine::SystemServices::SetClipboardText(engine::Analytics::DistinctId());
    ShowTip("PROMPT_DISTINCT_ID_COPIED");
}

// Only LevelUp checks a limit here. Levels below 0 are expected, and FlowLevelMarks draws them as
// minus signs.
void UIPausePop::LevelDown() {
    RUnitManager::DecreaseFlowLevel();
    UpdateFlowLevel();
}

void UIPausePop::LevelUp() {
    // The comparison also covers a level that is already above the maximum: the press then changes
    // neither the level nor the text.
    if (RUnitManager::GetRawFlowLevel() >= kMaxFlowLevel) return;
    RUnitManager::IncreaseFlowLevel();
    UpdateFlowLevel();
}

void UIPausePop::UpdateFlowLevel() {
    if (engine::TextMesh* text = _txtFlowLevel.Get(); text != nullptr)
        text->SetText(FlowLevelMarks(RUnitManager::GetRawFlowLevel()));
}

// Stores mode 0, while the floating joystick stores 1 and the fixed one 2. The live flag has to
// change before UpdateControlModeUI, which reads it back to choose the text, pictures and buttons.
void UIPausePop::ChangeToCoordMode() {
    if (ControlManager* controls = ControlManager::Instance(); controls != nullptr) {
        controls->IsJoystick = false;
        controls->HideJoystick();
    }
    SetSaved(ControlManager::kControlModeKey, 0);
    UpdateControlModeUI();
    ShowTip("COORD_FOLLOWING");
    GameEventManager* events = GameEventManager::Instance();
    constexpr auto kTutorial = GameEventManager::TutorialCoordMode;
    if (events != nullptr && !events->IsDone(kTutorial)) {
        events->DoTutorial(kTutorial);
        Show(_imgJoystick2, true);
    }
}

// Mode 1: the joystick is on and movable. UpdateControlModeUI tells it from mode 2 by the movable
// flag alone, so that flag must be set before the redraw.
void UIPausePop::ChangeToJoystick1() {
    if (ControlManager* controls = ControlManager::Instance(); controls != nullptr) {
        controls->IsJoystick = true;
        controls->ShowJoystick();
        controls->SetJoystickMovable(true);
    }
    SetSaved(ControlManager::kControlModeKey, 1);
    UpdateControlModeUI();
    ShowTip("FLOATING_JOYSTICK");
}

// Mode 2: the same joystick as in mode 1, but not movable.
void UIPausePop::ChangeToJoystick2() {
    if (ControlManager* controls = ControlManager::Instance(); controls != nullptr) {
        controls->IsJoystick = true;
        controls->ShowJoystick();
        controls->SetJoystickMovable(false);
    }
    SetSaved(ControlManager::kControlModeKey, 2);
    UpdateControlModeUI();
    ShowTip("FIXED_JOYSTICK");
}

// Exactly one of the three modes holds: coord, movable joystick or fixed joystick. The current
// mode shows its picture and hides its button, so the player can only press the other two. Without
// a ControlManager the mode counts as coord.
void UIPausePop::UpdateControlModeUI() {
    const ControlManager* controls = ControlManager::Instance();
    const bool joystick = controls != nullptr && controls->IsJoystick;
    // Testing joystick first also guards the pointer, since joystick is true only when controls is
    // not null.
    const bool movable = joystick && controls->IsJoystickMovable();
    const bool coord = !joystick;
    const char* term = coord ? "COORD_FOLLOWING" : movable ? "FLOATING_JOYSTICK" : "FIXED_JOYSTICK";
    if (engine::TextMesh* text = controlText.Get(); text != nullptr)
        text->SetText(engine::Localization::GetTranslation(term));
    Show(_imgCoord, coord);
    Show(_imgJoystick1, movable);
    Show(_imgJoystick2, joystick && !movable);
    Show(_btnCoord, !coord);
    Show(_btnJoystick1, !movable);
    // Equals "not the fixed joystick": coord || movable is the opposite of joystick && !movable,
    // the condition for this mode's picture.
    Show(_btnJoystick2, coord || movable);
    // Sensitivity can be set only in coord mode, and the panel is 60 units taller there (800
    // against 740).
    if (engine::Slider* slider = _sldSensitivity.Get(); slider != nullptr)
        slider->GetObject().SetActive(coord);
    if (engine::RectTransform* rect = panel.Get(); rect != nullptr) {
        const float height = coord ? kCoordPanelHeight : kJoystickPanelHeight;
        // Only the height changes; the width is read back from the panel. The tween runs on
        // unscaled time because the pop-up is up while game time is stopped, and a scaled tween
        // would not move.
        engine::UITweens::SizeDelta(*rect, {rect->GetSizeDelta().x, height}, kPanelTweenSeconds)
            .SetUnscaled();
    }
}

void UIPausePop::ChangeAimingType(bool autoAim) {
    if (ControlManager* controls = ControlManager::Instance(); controls != nullptr)
        controls->IsAutoAim = autoAim;
    // Stored the other way round from the on/off switches: auto aim on is 0 and off is 1. Code
    // that reads this key must not treat a positive value as on.
    SetSaved(ControlManager::kAimingModeKey, autoAim ? 0 : 1);
}

// The two branches mirror each other. Turning on enables music before the track is started again;
// turning off records the track and its position before music is disabled, while they can still be
// read.
void UIPausePop::MusicSwitch(bool on) {
    if (on) {
        engine::AudioManager::SetMusicEnabled(true);
        SceneMusic::Resume();
    } else {
        SceneMusic::Stop();
        engine::AudioManager::SetMusicEnabled(false);
    }
    SetSaved("Music", on ? 1 : 0);
}

void UIPausePop::SoundSwitch(bool on) {
    // The audio call takes "muted" and the toggle gives "on", hence the negation; the saved value
    // keeps the toggle's sense.
    engine::AudioManager::SetMuteAll(!on);
    SetSaved("Sound", on ? 1 : 0);
}

void UIPausePop::TimerSwitch(bool on) {
    // The message bar may not exist at this moment; the choice is saved either way.
    if (UIGamingMessageBar* bar = UIGamingMessageBar::Instance(); bar != nullptr) bar->SetTimerActive(on);
    SetSaved(UIGamingMessageBar::kShowTimerKey, on ? 1 : 0);
}

void UIPausePop::DamageNumberSwitch(bool on) {
    // The accessor returns a reference, so this assignment changes the flag held by RUnitManager.
    RUnitManager::showDamageNumber() = on;
    SetSaved("DamageNumber", on ? 1 : 0);
}

// Written without a save of its own: the next save, or the one at shutdown, keeps it.
void UIPausePop::OnSensitivityChanged(float value) {
    // Drops the fraction, so 3.9 becomes 3, and the controls, the preference and the label all get
    // that same whole number.
    const int sensitivity = static_cast<int>(std::trunc(value));
    if (ControlManager* controls = ControlManager::Instance(); controls != nullptr)
        controls->Sensitivity = sensitivity;
    engine::Preferences::SetInt(ControlManager::kSensitivityKey, sensitivity);
    ShowSensitivityLabel(sensitivity);
}

void UIPausePop::ShowSensitivityLabel(int value) {
    if (engine::TextMesh* label = _txtSensitivity.Get(); label != nullptr)
        label->SetText(engine::Localization::GetTranslation("SENSITIVITY") + " " + std::to_string(value));
}

void UIPausePop::ShowTip(const char* term) {
    RUIManager::OpenATips(RUIManager::UINameEnum::UIWarningTip, engine::Localization::GetTranslation(term),
                          kTipPosition);
}

// Adds this pop-up's names to those of the base class, which have to stay in the list.
std::vector<std::string> UIPausePop::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    children.insert(
        children.end(),
        {"DialogBg",     "TextControlMode", "ToggleAutoAim",    "BtnCoord",       "BtnJoystick1",
         "BtnJoystick2", "ImageCoord",      "ImageJoystick1",   "ImageJoystick2", "ToggleMusic",
         "ToggleSound",  "ToggleShowTimer", "ToggleShowDamage", "TextFlowLevel",  "SliderSensitivity",
         "BtnLevelDown", "BtnLevelUp",      "BtnResume",        "BtnRestart",     "BtnExit",
         "BtnManual",    "BtnDistinctID",   "TextDistinctID",   "TextVersion"});
    return children;
}

STONETOWER_COMPONENT(UIPausePop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
