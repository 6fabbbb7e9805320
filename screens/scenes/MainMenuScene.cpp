/*
 * Drives the main menu from its opening fades to the loading of the game scene. Start binds the
 * buttons, queues the fades that end with the splash panel hidden, and decides whether continuing
 * is offered. New game, confirm and continue all end in EnterGameScene, which plays the leaving
 * fade and loads the next scene after a delay. The link between menu and game is the saved run:
 * confirming a new game deletes it first, continuing leaves it alone.
 */
#include "screens/scenes/MainMenuScene.h"

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Analytics.h"
#include "engine/services/Preferences.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UITweens.h"
#include "screens/scenes/SceneFades.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

// A button the scene does not have is skipped. Clearing first leaves the given handler as the one
// listener.
void Bind(engine::Button* button, MainMenuScene* menu, void (MainMenuScene::*handler)()) {
    if (button == nullptr) return;
    button->OnClick().Clear();
    button->OnClick().Add(menu, handler);
}

// The reference is resolved at the time of the call, so an unset or vanished object is simply
// ignored.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get(); o != nullptr) o->SetActive(shown);
}

// A preference that exists and is 0.
bool SwitchedOff(const char* key) {
    // A key that was never stored does not count as off, so sound and music play until the player
    // sets the preference to 0.
    return engine::Preferences::HasKey(key) && engine::Preferences::GetInt(key) == 0;
}

}  // namespace

void MainMenuScene::Start() {
    Bind(buttonStartNew.Get(), this, &MainMenuScene::StartNewGame);
    Bind(buttonContinue.Get(), this, &MainMenuScene::ContinueGame);
    Bind(buttonCredits.Get(), this, &MainMenuScene::ShowCredits);
    Bind(buttonNewGameYes.Get(), this, &MainMenuScene::ConfirmStartNewGame);
    Bind(buttonNewGameNo.Get(), this, &MainMenuScene::CancelStartNewGame);
    // The close button has no field of its own and is found by its path under this object;
    // renaming either object in the scene leaves the credits without a working close button.
    if (engine::Transform* close = GetObject().GetTransform().Find("CreditsPop/ButtonClose");
        close != nullptr)
        Bind(close->GetObject().GetComponent<engine::Button>(), this, &MainMenuScene::HideCredits);

    engine::Runtime::Current().GetClock().targetFrameRate = 60;
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // No notice is passed, so the logo fades alone. The logo part takes 2.5 s and the mask 0.5 s,
    // which puts the hiding of the panel at 3 s.
    SceneFades::AppendLogoFades(sequence, ruvanLogo.Get(), nullptr);
    SceneFades::AppendMaskFade(sequence, splashMask.Get());
    // The callback captures a copy of the reference instead of this, so it does not rely on the
    // menu object when it runs.
    engine::Ref<engine::SceneObject> panel = splashPanel;
    sequence.AppendCallback([panel] { SetShown(panel, false); });
    if (engine::TextMesh* text = versionText.Get(); text != nullptr)
        text->SetText("v" + engine::Application::Version() + "   " + ownerNotice);
    // Without a consent panel nothing is recorded here before the player has consented at home.
    engine::Analytics::SetAutoTrack(true);
    engine::Analytics::Track("game_start");
    if (engine::Button* button = buttonContinue.Get(); button != nullptr)
        button->GetObject().SetActive(RUnitManager::HasRunData());
    if (!SwitchedOff("Music") && !menuMusic.empty()) engine::AudioManager::PlayMusic(menuMusic, 1.0f);
}

void MainMenuScene::StartNewGame() {
    // A saved run would be lost, so the question is shown and nothing is deleted until
    // ConfirmStartNewGame.
    if (RUnitManager::HasRunData()) {
        SetShown(newGamePop, true);
        return;
    }
    EnterGameScene();
}

// The game scene decides from the saved run whether it is loaded.
void MainMenuScene::ContinueGame() {
    EnterGameScene();
}

void MainMenuScene::ConfirmStartNewGame() {
    // This must come before the game scene loads, or that scene would find the old run and
    // continue it.
    RUnitManager::ClearRunData();
    SetShown(newGamePop, false);
    EnterGameScene();
}

void MainMenuScene::CancelStartNewGame() {
    SetShown(newGamePop, false);
}

void MainMenuScene::ShowCredits() {
    SetShown(creditsPop, true);
}

void MainMenuScene::HideCredits() {
    SetShown(creditsPop, false);
}

void MainMenuScene::EnterGameScene() {
    if (!SwitchedOff("Sound") && !startSound.empty()) engine::AudioManager::PlaySound(startSound);
    SceneFades::PlayEnterFade(blackMask.Get());
    // Both buttons are locked for the delay, so a second press cannot queue another load.
    if (engine::Button* button = buttonStartNew.Get(); button != nullptr) button->SetInteractable(false);
    if (engine::Button* button = buttonContinue.Get(); button != nullptr) button->SetInteractable(false);
    // On the scene's own tweens rather than the timer manager, whose host object belongs to the game
    // scene: 2 s of scaled time all the same.
    engine::Sequence load = engine::Tweens::NewSequence();
    load.SetTarget(GetObject());
    // The fade to black takes 1 s of these 2 s, so the screen has been dark for about a second
    // when loading begins.
    load.AppendInterval(kStartDelay);
    load.AppendCallback([] { engine::Runtime::Current().Scenes().LoadSceneAsync(kNextScene); });
}

STONETOWER_COMPONENT(MainMenuScene, c) {
    // The references are tested for null where they are used, and the sound and music names for
    // being empty, so a scene may leave them unset.
    c.Field("blackMask", &MainMenuScene::blackMask)
        .Field("buttonStartNew", &MainMenuScene::buttonStartNew)
        .Field("buttonContinue", &MainMenuScene::buttonContinue)
        .Field("buttonCredits", &MainMenuScene::buttonCredits)
        .Field("buttonNewGameYes", &MainMenuScene::buttonNewGameYes)
        .Field("buttonNewGameNo", &MainMenuScene::buttonNewGameNo)
        .Field("splashPanel", &MainMenuScene::splashPanel)
        .Field("newGamePop", &MainMenuScene::newGamePop)
        .Field("creditsPop", &MainMenuScene::creditsPop)
        .Field("splashMask", &MainMenuScene::splashMask)
        .Field("ruvanLogo", &MainMenuScene::ruvanLogo)
        .Field("versionText", &MainMenuScene::versionText)
        .Field("ownerNotice", &MainMenuScene::ownerNotice)
        .Field("startSound", &MainMenuScene::startSound)
        .Field("menuMusic", &MainMenuScene::menuMusic);
}

}  // namespace Ruvan
