#include "app/GameScene.h"

#include <functional>

#include "engine/content/ContentFolder.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Runtime.h"
#include "engine/services/Analytics.h"
#include "framework/assets/RAssetManager.h"
#include "framework/data/RDataSaver.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/render/RRenderUtils.h"
#include "framework/status/RGameManager.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIManager.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "screens/canvases/UnitCanvas.h"
#include "screens/home/HomeScenery.h"
#include "screens/home/UIHome.h"
#include "units/manager/RUnitManager.h"

namespace app {
namespace {

// The scene's own objects: camera, shader settings, controls, black cover, game events, and the
// persistent object "RuvanUtilsGO" with the unit manager and its settings.
constexpr const char* kSceneFile = "Game.scene.json";
// The two small scenes that may come before it, each with its one component.
constexpr const char* kSplashSceneFile = "Splash.scene.json";
constexpr const char* kMainMenuSceneFile = "MainMenu.scene.json";

// Every manager the game scene starts with, in the order they are made. The scene file's objects
// come first, each whole before the next (the unit manager makes the black cover opaque, so the
// cover comes before it); the managers the scene does not hold then join the unit manager on
// "RuvanUtilsGO". The others are made by their first use.
void BuildGameScene() {
    engine::SceneFile::Place(kSceneFile);
    Ruvan::RUnitManager::Instance();
    Ruvan::RGameManager::Instance();
    Ruvan::RAssetManager::Instance();
    Ruvan::RTimerManager::Instance();
    Ruvan::RHitObjectManager::Instance();
}

}  // namespace

void RegisterGameScene(engine::Runtime& runtime, bool skipHomeScreen, const std::string& firstScene) {
    // Templates, physics settings and hit objects name the content's layers.
    engine::ContentFolder::LoadLayerNames();
    using Ruvan::GameStatusListener;
    // The order matters: the unit manager makes the UI root before the screen manager builds on it.
    Ruvan::RGameManager::SetStatusListeners({
        GameStatusListener{"RAssetManager", &Ruvan::RAssetManager::GameStatusChangeHandler},
        GameStatusListener{"RDataSaver", &Ruvan::RDataSaver::GameStatusChangeHandler},
        GameStatusListener{"RSpawnPool", &Ruvan::RSpawnPool::GameStatusChangeHandler},
        GameStatusListener{"RRenderUtils", &Ruvan::RRenderUtils::GameStatusChangeHandler},
        GameStatusListener{"RUnitManager", &Ruvan::RUnitManager::GameStatusChangeHandler},
        GameStatusListener{"RHitObjectManager", &Ruvan::RHitObjectManager::GameStatusChangeHandler},
        GameStatusListener{"RUIManager", &Ruvan::RUIManager::GameStatusChangeHandler},
    });
    // Every entry of the home status shows the home map and makes the home scenery afresh; tests
    // that start in the run ask for the run at once instead, as if new game had been pressed.
    std::function<void()> switchToHomeMap = [skipHomeScreen] {
        Ruvan::RUnitManager::SwitchToHomeMap();
        if (skipHomeScreen)
            Ruvan::RGameManager::ChangeStatus(Ruvan::GameStatusEnum::GameLoading, Ruvan::UIHome::kStartDelay,
                                              Ruvan::GameStatusEnum::None);
        else
            Ruvan::HomeScenery::Show();
    };
    Ruvan::RGameManager::SetRunHooks({.GameOver = &Ruvan::RUnitManager::GameOver,
                                      .ResumeTime = &Ruvan::RUnitManager::ResumeTime,
                                      .SwitchToHomeMap = std::move(switchToHomeMap)});
    // Analytics record only once the player has consented.
    engine::Analytics::SetConsentCheck(&Ruvan::UIHome::HasPrivacyConsent);
    // The screen manager learns where the hero is from the unit manager.
    Ruvan::RUIManager::SetCurrentSceneSource(
        [] { return static_cast<std::int32_t>(Ruvan::RUnitManager::CurrentScene()); });
    // The unit canvas is made once; its own instance tells whether it is there.
    Ruvan::RUIManager::SetUnitCanvasCheck([] { return Ruvan::UnitCanvas::Instance() != nullptr; });

    runtime.Scenes().Register("Game", [](engine::World&) { BuildGameScene(); });
    runtime.Scenes().Register("Splash", [](engine::World&) { engine::SceneFile::Place(kSplashSceneFile); });
    runtime.Scenes().Register("MainMenu",
                              [](engine::World&) { engine::SceneFile::Place(kMainMenuSceneFile); });
    runtime.Scenes().LoadScene(firstScene);
}

}  // namespace app
