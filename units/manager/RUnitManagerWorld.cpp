// The unit manager's portals, scenes and camera, in the least form the battle loop and the run's
// life need until the portals and scenes are built on it. The state
// lives in RUnitManager.cpp.

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/services/Files.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "framework/data/RDataSaver.h"
#include "framework/data/RLevelKey.h"
#include "framework/timers/RTimer.h"
#include "framework/timers/RTimerManager.h"
#include "hero/player/RPlayer.h"
#include "npcs/tower/StoneTower.h"
#include "screens/hud/UIGamingPage.h"
#include "units/arena/MapBoundary.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

using M = RUnitManager;

// The camera stays this far behind the hero, and backs off to this depth when the tower falls.
constexpr float kCameraBehind = 21.0f;
constexpr float kCameraFallback = -20.0f;
// Where the store portal of a cleared wave stands.
constexpr engine::Vector3 kPortalPlace{0.0f, 0.0f, 12.0f};
constexpr const char* kStorePortalName = "PortalNormalStore";

bool IsRoom(M::MapPrefabEnum scene) {
    const auto id = static_cast<std::int32_t>(scene);
    return id >= static_cast<std::int32_t>(M::MapPrefabEnum::NorStoreMap) &&
           id <= static_cast<std::int32_t>(M::MapPrefabEnum::MysticSpringMap);
}

}  // namespace

// --- portals, scenes and camera --------------------------------------------------------------------
// Still to come with the portals and scenes: the portal templates, lights and teleports, the secret
// rooms, the next-wave trigger, the maps under ScenePanel, the camera's sizes and the music.

void RUnitManager::CreatePortals() {
    engine::SceneObject* portal = engine::Runtime::Current().GetWorld().CreateObject(kStorePortalName);
    portal->GetTransform().SetPosition(kPortalPlace);
    _portals().emplace_back(portal);
}

void RUnitManager::DestroyPortals(bool /*withAnim*/) {
    std::vector<engine::Ref<engine::SceneObject>> portals;
    portals.swap(_portals());
    for (const engine::Ref<engine::SceneObject>& portal : portals)
        if (engine::SceneObject* object = portal.Get(); object != nullptr) engine::Destroy(object);
}

void RUnitManager::ChangeScene(MapPrefabEnum scene) {
    const bool room = IsRoom(scene);
    if (static_cast<std::int32_t>(scene) >= static_cast<std::int32_t>(MapPrefabEnum::NorStoreMap))
        if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->HideNewWaveButton();
    SetCurrentScene(scene);
    if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->ChangeSceneAction(scene);
    isInSafeHouse() = room;
    if (room) isInBattle() = false;
    if (RPlayer* hero = RPlayer::Instance(); hero != nullptr) hero->GetObject().SetActive(true);
    DestroyPortals(false);
}

void RUnitManager::DecideBattleScene() {
    if (NewGamePlusCount() == 2 && ThisLevelNum() == 1) {
        ThisScene() = SceneAttributeEnum::Final;
        return;
    }
    switch (ThisLevelNum()) {
        case 2: {
            constexpr SceneAttributeEnum kSecond[] = {SceneAttributeEnum::Rain, SceneAttributeEnum::Fire,
                                                      SceneAttributeEnum::Snow};
            ThisScene() = kSecond[engine::Random::Range(0, 3)];
            break;
        }
        case 3:
            ThisScene() = SceneAttributeEnum::Fungi;
            break;
        case 4:
            ThisScene() = SceneAttributeEnum::Castle;
            break;
        default:
            ThisScene() = SceneAttributeEnum::Night;
            break;
    }
}

void RUnitManager::UpdateCamera() {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    engine::Transform& at = camera->GetTransform();
    engine::Vector3 position = at.GetPosition();
    if (IsStoneTowerLost()) {
        // The camera backs off to show the fallen tower.
        if (position.z == kCameraFallback) return;
        position.z =
            engine::SmoothDamp(position.z, kCameraFallback, _camRefV(), 0.1f, engine::Time::DeltaTime());
        at.SetPosition(position);
        return;
    }
    const RUnit* hero = RPlayerObj().Get();
    if (hero == nullptr) return;
    float target = hero->GetObject().GetTransform().GetPosition().z - kCameraBehind;
    const float highest = MapBoundary::CAM_SIZE_BATTLE - camera->orthographicSize + 1.0f;
    target = target > highest ? highest : std::max(target, kCameraFallback);
    if (std::abs(position.z - target) <= 0.001f) return;
    position.z = target;
    at.SetPosition(position);
}

void RUnitManager::ResetCameraPosition() {
    engine::Camera* camera = engine::Camera::Main();
    const RUnit* hero = RPlayerObj().Get();
    if (camera == nullptr || hero == nullptr) return;
    engine::Vector3 position = camera->GetTransform().GetPosition();
    position.z = hero->GetObject().GetTransform().GetPosition().z - kCameraBehind;
    camera->GetTransform().SetPosition(position);
}

}  // namespace Ruvan
