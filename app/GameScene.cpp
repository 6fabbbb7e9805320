#include "app/GameScene.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentFolder.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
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

constexpr const char* kSceneFile = "Game.scene.json";

// The objects the scene holds, from the built-in resource "Game.scene.json": {"objects": [...]},
// each an object template tree made in the scene's world.
void PlaceSceneObjects() {
    const auto text = engine::ContentFolder::ReadResource(kSceneFile);
    if (!text) {
        engine::Log::Error(std::string("the scene file ") + kSceneFile + " is missing");
        return;
    }
    const nlohmann::json scene = nlohmann::json::parse(*text, nullptr, false);
    if (scene.is_discarded() || !scene.is_object() || !scene.contains("objects") ||
        !scene["objects"].is_array()) {
        engine::Log::Error(std::string("the scene file ") + kSceneFile + " is not {\"objects\": [...]}");
        return;
    }
    for (const auto& description : scene["objects"]) {
        const std::string name = description.is_object() ? description.value("name", std::string()) : "";
        const auto object =
            engine::ObjectTemplate::FromJson(description, name, std::string(kSceneFile) + "/" + name);
        if (object) engine::Instantiate(object->Root());
    }
}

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
        PlaceSceneObjects();
        Ruvan::RGameManager::Instance();
        Ruvan::RAssetManager::Instance();
        Ruvan::RTimerManager::Instance();
    });
    runtime.Scenes().LoadScene("Game");
}

}  // namespace app
