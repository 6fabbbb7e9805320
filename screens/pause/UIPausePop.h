#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "framework/ui/RUIBase.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Slider;
class TextMesh;
class Toggle;
}  // namespace engine

namespace Ruvan {

// The pause pop-up: game time stops while it is up. It holds the player's settings (each saved as
// it changes), the flow-level buttons before the first wave, the analytics id with a copy button,
// the version, and resume, restart, home and manual.
class UIPausePop : public RUIBase {
  public:
    // The flow level these buttons can raise it to.
    static constexpr std::int32_t kMaxFlowLevel = 32;
    static constexpr float kCoordPanelHeight = 800.0f;
    static constexpr float kJoystickPanelHeight = 740.0f;
    static constexpr float kPanelTweenSeconds = 0.2f;

    // "-" per level below 0; above 0 a "×" per whole 5 and a "+" per level left over.
    static std::string FlowLevelMarks(std::int32_t level);

    void OnInit(RUIManager::UINameEnum name) override;
    void OnShow(const UIData* data) override;
    void OnHide(bool hasAnim) override;
    std::vector<std::string> ChildrenAskedFor() const override;

    void ReturnGame();
    void RestartGame();
    void OpenExitUI();
    void OpenManual();
    void CopyIDToClipboard();
    void LevelDown();
    void LevelUp();
    void ChangeToCoordMode();
    void ChangeToJoystick1();
    void ChangeToJoystick2();
    void ChangeAimingType(bool autoAim);
    void MusicSwitch(bool on);
    void SoundSwitch(bool on);
    void TimerSwitch(bool on);
    void DamageNumberSwitch(bool on);
    void OnSensitivityChanged(float value);

    void UpdateControlModeUI();
    void UpdateFlowLevel();

    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::TextMesh> controlText;
    engine::Ref<engine::Toggle> toggleAutoAim;
    engine::Ref<engine::Button> _btnCoord, _btnJoystick1, _btnJoystick2;
    engine::Ref<engine::Image> _imgCoord, _imgJoystick1, _imgJoystick2;
    engine::Ref<engine::Toggle> _tglMusic, _tglSound, _tglShowTimer, _tglDamageNumber;
    engine::Ref<engine::TextMesh> _txtFlowLevel;
    engine::Ref<engine::Slider> _sldSensitivity;
    engine::Ref<engine::TextMesh> _txtSensitivity;
    engine::Ref<engine::Button> _btnLevelDown, _btnLevelUp;

  private:
    void ShowSensitivityLabel(int value);
    void ShowTip(const char* term);
};

}  // namespace Ruvan
