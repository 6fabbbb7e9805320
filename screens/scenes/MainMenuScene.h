#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class TextMesh;
}  // namespace engine

namespace Ruvan {

// A stand-alone menu scene before the game scene: new game, continue and credits; "Game" loads
// 2 s after a choice. It has no consent panel and no account gate (those are the home screen's).
class MainMenuScene : public engine::Component {
  public:
    static constexpr const char* kNextScene = "Game";
    static constexpr float kStartDelay = 2.0f;

    engine::Ref<engine::Image> blackMask;
    engine::Ref<engine::Button> buttonStartNew, buttonContinue, buttonCredits;
    engine::Ref<engine::Button> buttonNewGameYes, buttonNewGameNo;
    engine::Ref<engine::SceneObject> splashPanel, newGamePop, creditsPop;
    engine::Ref<engine::Image> splashMask, ruvanLogo;
    engine::Ref<engine::TextMesh> versionText;
    // Scene data: the notice after the version, the start button's sound and the menu's music.
    std::string ownerNotice;
    std::string startSound;
    std::string menuMusic;

    void Start() override;

    void StartNewGame();
    void ContinueGame();
    void ShowCredits();
    void HideCredits();
    void ConfirmStartNewGame();
    void CancelStartNewGame();
    void EnterGameScene();
};

}  // namespace Ruvan
