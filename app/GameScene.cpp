#include "app/GameScene.h"

#include "engine/content/SceneFile.h"
#include "engine/core/Runtime.h"
#include "framework/assets/RAssetManager.h"
#include "framework/data/RDataSaver.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/render/RRenderUtils.h"
#include "framework/status/RGameManager.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIManager.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "units/manager/RUnitManager.h"

namespace app {
namespace {

// What the scene holds besides the managers: camera, shader settings, black cover.
constexpr const char* kSceneFile = "Game.scene.json";

}  // namespace

void RegisterGameScene(engine::Runtime& runtime) {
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
    // The run's GameOver, ResumeTime and SwitchToHomeMap are set here once the run exists.
    Ruvan::RGameManager::SetRunHooks({});

    runtime.Scenes().Register("Game", [](engine::World&) {
        engine::SceneFile::Place(kSceneFile);
        Ruvan::RGameManager::Instance();
        Ruvan::RAssetManager::Instance();
        Ruvan::RTimerManager::Instance();
    });
    runtime.Scenes().LoadScene("Game");
}

}  // namespace app
