// The unit manager's portals, scenes, camera and home map. The state lives in RUnitManager.cpp;
// the saved run is RUnitManagerRunData.cpp.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/audio/AudioManager.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Clock.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Files.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/tween/TransformTweens.h"
#include "framework/assets/RAssetManager.h"
#include "framework/render/RRenderUtils.h"
#include "framework/timers/RTimerManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropItemManager.h"
#include "items/stores/StoreIn.h"
#include "items/stores/StoreManager.h"
#include "items/stores/StoreOut.h"
#include "npcs/tower/StoneTower.h"
#include "screens/effects/LightData.h"
#include "screens/hud/UIGamingMessageBar.h"
#include "screens/hud/UIGamingPage.h"
#include "units/arena/MapBoundary.h"
#include "units/manager/RUnitManager.h"
#include "units/portals/NextWaveTrigger.h"
#include "units/unit/RUnit.h"

namespace Ruvan {
namespace {

using M = RUnitManager;
using Map = M::MapPrefabEnum;

// The camera stays this far behind the hero, and backs off to this depth when the tower falls.
constexpr float kCameraBehind = 21.0f;
constexpr float kCameraFallback = -20.0f;
constexpr float kCloseTime = 0.2f;
constexpr float kOpenTime = 0.5f;
constexpr float kPushRadius = 3.0f;
constexpr float kPushForce = 10.0f;
constexpr float kPushUpward = 3.0f;
constexpr int kMaxPushHits = 100;
constexpr float kPortalLightRange = 5.0f;
constexpr float kPortalLightIntensity = 2.0f;
constexpr engine::Vector3 kPortalLightPlace{0.0f, 1.5f, 0.0f};
constexpr engine::Vector3 kBlastLift{0.0f, 2.1f, 0.0f};
constexpr engine::Vector3 kTriggerBlastLift{0.0f, 2.1f, -1.0f};
// Secret-room draws never loop for ever; the second room only needs to differ from the first.
constexpr int kMaxSecretRoomDraws = 64;

bool IsRoom(Map scene) {
    const auto id = static_cast<std::int32_t>(scene);
    return id >= static_cast<std::int32_t>(Map::NorStoreMap) &&
           id <= static_cast<std::int32_t>(Map::MysticSpringMap);
}

bool IsStore(Map scene) {
    const auto id = static_cast<std::int32_t>(scene);
    return id >= static_cast<std::int32_t>(Map::NorStoreMap) &&
           id <= static_cast<std::int32_t>(Map::PlatoStoreMap);
}

const char* MapName(Map scene) {
    switch (scene) {
        case Map::NightMap:
            return "NightMap";
        case Map::RainMap:
            return "RainMap";
        case Map::FireMap:
            return "FireMap";
        case Map::SnowMap:
            return "SnowMap";
        case Map::FungiMap:
            return "FungiMap";
        case Map::CastleMap:
            return "CastleMap";
        case Map::FinalMap:
            return "FinalMap";
        case Map::CyberMap:
            return "CyberMap";
        case Map::NorStoreMap:
            return "NorStoreMap";
        case Map::FireStoreMap:
            return "FireStoreMap";
        case Map::IceStoreMap:
            return "IceStoreMap";
        case Map::ElectricStoreMap:
            return "ElectricStoreMap";
        case Map::PiggyStoreMap:
            return "PiggyStoreMap";
        case Map::KubiStoreMap:
            return "KubiStoreMap";
        case Map::PlatoStoreMap:
            return "PlatoStoreMap";
        case Map::PlatoCircleMap:
            return "PlatoCircleMap";
        case Map::RiversideMap:
            return "RiversideMap";
        case Map::MysticSpringMap:
            return "MysticSpringMap";
        case Map::None:
            return "None";
        case Map::NumOfTypes:
            return "NumOfTypes";
    }
    return "None";
}

// Every trigger volume of the object on or off.
void SetTriggersEnabled(engine::SceneObject& object, bool enabled) {
    for (engine::Collider* collider : object.GetComponents<engine::Collider>())
        if (collider->IsTrigger()) collider->SetEnabled(enabled);
}

// The object's triggers are switched on a moment after it opens, if it still exists.
void ArmLater(engine::SceneObject& object) {
    engine::Ref<engine::SceneObject> ref(&object);
    RTimerManager::AddTimer(M::kPortalArmDelay, [ref] {
        if (engine::SceneObject* o = ref.Get(); o != nullptr) SetTriggersEnabled(*o, true);
    });
}

PortalContact* ContactOf(engine::SceneObject& object) {
    return object.GetComponent<PortalContact>();
}

// The lights of the object's "Lights" child, in child order.
void CollectLights(engine::SceneObject& map) {
    M::Lights().clear();
    engine::Transform* lights = map.GetTransform().Find(M::kLightsChild);
    if (lights == nullptr) return;
    for (engine::Transform* child : lights->Children())
        if (LightData* data = child->GetObject().GetComponent<LightData>(); data != nullptr)
            M::Lights().push_back({&child->GetObject(), data});
}

engine::SceneObject* PlaceUnderPanel(const char* templateName) {
    engine::Transform* panel = M::ScenePanel().Get();
    const std::shared_ptr<engine::SceneObject> prefab = RAssetManager::LoadPrefab(templateName);
    if (prefab == nullptr) {
        engine::Log::Error(engine::Format("RUnitManager: no map template {0}", templateName));
        return nullptr;
    }
    engine::SceneObject* map = engine::Instantiate(*prefab, panel, false);
    engine::Transform& at = map->GetTransform();
    at.SetPosition(panel != nullptr ? panel->GetPosition() : engine::Vector3(0.0f));
    at.SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    return map;
}

void DestroyPanelChildren() {
    engine::Transform* panel = M::ScenePanel().Get();
    if (panel == nullptr) return;
    const std::vector<engine::Transform*> children = panel->Children();
    for (engine::Transform* child : children) {
        engine::SceneObject& object = child->GetObject();
        // Detached at once, so the next map is the panel's only child while this one waits for
        // the end of the frame.
        child->SetParent(nullptr);
        object.SetActive(false);
        engine::Destroy(&object);
    }
}

}  // namespace

// --- portals ---------------------------------------------------------------------------------------------

void RUnitManager::CreatePortals() {
    constexpr float kM = MapBoundary::MiddleZ;
    const bool lastWave = ThisWaveNum() >= NumWavesInLevel();
    if (NewGamePlusCount() == 2) {
        if (lastWave) {
            CreatePortal(Map::KubiStoreMap, {0.0f, 0.0f, kM});
        } else {
            CreatePortal(Map::KubiStoreMap, {2.5f, 0.0f, kM});
            CreateNextWaveTrigger({-2.5f, 0.0f, kM + 1.0f});
        }
        return;
    }
    if (!IsHurtInWave()) _secretRoomChance() += kSecretRoomChanceStep;
    const int r = engine::Random::Range(0, 100);
    if (_secretRoomChance() > static_cast<float>(r)) {
        _secretRoomChance() = _DefaultSecretRoomChance;
        const float d = lastWave ? 2.5f : 3.6f;
        const Map first = DecideSecretRoom();
        CreatePortal(first, {-d, 0.0f, kM});
        if (IsHurtInWave() || ThisLevelNum() == 1) {
            CreatePortal(Map::NorStoreMap, {d, 0.0f, kM});
        } else {
            Map second = DecideSecretRoom();
            for (int i = 0; second == first && i < kMaxSecretRoomDraws; ++i)
                second = DecideSecretRoom();
            CreatePortal(second, {d, 0.0f, kM});
        }
        if (!lastWave) CreateNextWaveTrigger({0.0f, 0.0f, kM + 1.0f});
        return;
    }
    if (lastWave) {
        CreatePortal(Map::NorStoreMap, {0.0f, 0.0f, kM});
    } else {
        CreatePortal(Map::NorStoreMap, {2.5f, 0.0f, kM});
        CreateNextWaveTrigger({-2.5f, 0.0f, kM + 1.0f});
    }
}

void RUnitManager::CreatePortal(MapPrefabEnum roomType, Vector3 position) {
    const std::shared_ptr<engine::SceneObject> prefab = RAssetManager::LoadPrefab(kPortalTemplate);
    if (prefab == nullptr) {
        engine::Log::Error(engine::Format("RUnitManager.CreatePortal: no template {0}", kPortalTemplate));
        return;
    }
    engine::SceneObject* portal = engine::Instantiate(*prefab);
    portal->GetTransform().SetPosition(position);
    SetTriggersEnabled(*portal, false);

    engine::SceneObject* light =
        engine::Runtime::Current().GetWorld().CreateObject("Light", &portal->GetTransform());
    light->GetTransform().SetLocalPosition(kPortalLightPlace);
    auto* data = light->AddComponent<LightData>();
    data->range = kPortalLightRange;
    data->intensity = kPortalLightIntensity;
    data->color = engine::Color(0.0f, 1.0f, 1.0f, 1.0f);
    Lights().push_back({light, data});

    if (isInSafeHouse()) {
        portal->AddComponent<StoreOut>()->roomType = roomType;
    } else {
        portal->AddComponent<StoreIn>()->roomType = roomType;
    }
    _portals().emplace_back(portal);

    if (engine::Transform* symbol = portal->GetTransform().Find("symbol"); symbol != nullptr)
        if (auto* mesh = symbol->GetObject().GetComponent<engine::MeshRenderer>(); mesh != nullptr)
            if (auto material = RAssetManager::LoadMaterial<engine::Material>(GetPortalSymbolName(roomType));
                material != nullptr)
                mesh->SetSharedMaterial(std::move(material));
    if (engine::Transform* renew = portal->GetTransform().Find("Renew"); renew != nullptr) {
        const bool free = IsStore(roomType) && !isInSafeHouse() &&
                          StoreManager::GetRefreshPrice(StoreManager::GetPoolType(roomType)) == 0;
        renew->GetObject().SetActive(free);
    }
    ArmLater(*portal);
    PortalPushForce(*portal);
    RRenderUtils::SpawnParticle(kPortalBlast, true, nullptr, true, position + kBlastLift, false);
    engine::AudioManager::PlaySound(kPortalOpenSound);
}

void RUnitManager::CreateNextWaveTrigger(Vector3 position) {
    const std::shared_ptr<engine::SceneObject> prefab = RAssetManager::LoadPrefab(kNextWaveTemplate);
    if (prefab == nullptr) {
        engine::Log::Error(
            engine::Format("RUnitManager.CreateNextWaveTrigger: no template {0}", kNextWaveTemplate));
        return;
    }
    engine::SceneObject* trigger = engine::Instantiate(*prefab);
    engine::Transform& at = trigger->GetTransform();
    at.SetPosition(position);
    SetTriggersEnabled(*trigger, false);
    const Vector3 scale = at.GetLocalScale();
    at.SetLocalScale(Vector3(0.0f));
    engine::TransformTweens::Scale(at, scale, kOpenTime).SetEase(engine::Ease::OutSine);
    trigger->AddComponent<NextWaveTrigger>();
    _nextWaveTrigger() = trigger;
    ArmLater(*trigger);
    PortalPushForce(*trigger);
    RRenderUtils::SpawnParticle(kPortalBlast, true, nullptr, true, position + kTriggerBlastLift, false);
}

RUnitManager::MapPrefabEnum RUnitManager::DecideSecretRoom() {
    if (NewGamePlusCount() == 0 && ThisLevelNum() == 1) return Map::PiggyStoreMap;
    constexpr std::array<Map, 7> kRooms{Map::FireStoreMap,   Map::IceStoreMap,  Map::ElectricStoreMap,
                                        Map::PiggyStoreMap,  Map::KubiStoreMap, Map::PlatoCircleMap,
                                        Map::MysticSpringMap};
    const int count = NewGamePlusCount() == 0 ? 6 : 7;
    return kRooms[static_cast<std::size_t>(engine::Random::Range(0, count))];
}

const char* RUnitManager::GetPortalSymbolName(MapPrefabEnum scene) {
    switch (scene) {
        case Map::NorStoreMap:
            return "symbol_hare";
        case Map::FireStoreMap:
            return "symbol_fire";
        case Map::IceStoreMap:
            return "symbol_ice";
        case Map::ElectricStoreMap:
            return "symbol_electric";
        case Map::PiggyStoreMap:
            return "symbol_fence";
        case Map::KubiStoreMap:
            return "symbol_kubi";
        case Map::MysticSpringMap:
            return "symbol_spring";
        default:
            return "symbol_knoma";
    }
}

void RUnitManager::PortalPushForce(engine::SceneObject& portal) {
    const Vector3 center = portal.GetTransform().GetPosition();
    std::array<engine::Collider*, kMaxPushHits> hits{};
    const int count =
        engine::Physics::OverlapSphere(center, kPushRadius, hits, engine::Layers::GetMask({"RUnit"}));
    RUnit* hero = RPlayerObj().Get();
    std::vector<engine::Rigidbody*> pushed;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& hit = hits[static_cast<std::size_t>(i)]->GetObject();
        if (hero != nullptr && &hit == &hero->GetObject()) {
            const float dz = hit.GetTransform().GetPosition().z - center.z;
            if (dz != 0.0f) hero->AddForce({0.0f, 0.0f, dz > 0.0f ? kPushForce : -kPushForce});
            continue;
        }
        engine::Rigidbody* body = hit.GetComponent<engine::Rigidbody>();
        if (body == nullptr) body = hit.GetComponentInParent<engine::Rigidbody>();
        // A body with several colliders is pushed once.
        if (body == nullptr || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
        pushed.push_back(body);
        body->AddExplosionForce(kPushForce, center, kPushRadius, kPushUpward);
    }
    for (const DropItemManager::GroundItem& ground : DropItemManager::ItemDic()) {
        engine::SceneObject* item = ground.obj.Get();
        if (item == nullptr) continue;
        engine::Transform& at = item->GetTransform();
        Vector3 away = at.GetPosition() - center;
        const float distance = glm::length(away);
        if (distance >= kPushRadius) continue;
        // An item at the very centre goes toward the hero's side of the arena.
        away = distance > 0.0f ? away / distance : Vector3(0.0f, 0.0f, -1.0f);
        at.SetPosition(center + away * kPushRadius);
    }
}

void RUnitManager::SetSecretRoomChance(float percent) {
    _secretRoomChance() = percent;
}

bool RUnitManager::IsPortalOpen() {
    return !_portals().empty();
}

void RUnitManager::DestroyPortals(bool withAnim) {
    std::vector<engine::Ref<engine::SceneObject>> portals;
    portals.swap(_portals());
    for (const engine::Ref<engine::SceneObject>& ref : portals) {
        engine::SceneObject* portal = ref.Get();
        if (portal == nullptr) continue;
        // Stopped in both modes, so no bar or sound outlives a portal the hero stood in; a closing
        // portal takes no one.
        if (PortalContact* contact = ContactOf(*portal); contact != nullptr) {
            contact->StopTeleport();
            contact->SetEnabled(false);
        }
        if (engine::Transform* light = portal->GetTransform().Find("Light"); light != nullptr)
            std::erase_if(Lights(),
                          [light](const LightEntry& e) { return e.light.Get() == &light->GetObject(); });
        if (!withAnim) {
            engine::Destroy(portal);
            continue;
        }
        engine::Transform& at = portal->GetTransform();
        for (int i = 0; i < std::min(3, at.ChildCount()); ++i) {
            engine::Transform* part = at.GetChild(i);
            if (i == 2 && !part->GetObject().ActiveSelf()) continue;
            engine::Tween tween = engine::TransformTweens::Scale(*part, 0.0f, kCloseTime);
            if (i == 1)
                tween.OnComplete([ref] {
                    if (engine::SceneObject* p = ref.Get(); p != nullptr) engine::Destroy(p);
                });
        }
        if (at.ChildCount() < 2) engine::Destroy(portal);
    }
    if (engine::SceneObject* trigger = _nextWaveTrigger().Get(); trigger != nullptr) {
        if (PortalContact* contact = ContactOf(*trigger); contact != nullptr) {
            contact->StopTeleport();
            contact->SetEnabled(false);
        }
        if (withAnim) {
            engine::Ref<engine::SceneObject> ref(trigger);
            engine::TransformTweens::Scale(trigger->GetTransform(), 0.0f, kCloseTime).OnComplete([ref] {
                if (engine::SceneObject* t = ref.Get(); t != nullptr) engine::Destroy(t);
            });
        } else {
            engine::Destroy(trigger);
        }
    }
    _nextWaveTrigger().Reset();
    if (withAnim && !portals.empty()) engine::AudioManager::PlaySound(kPortalCloseSound);
    ResetAllUnitsRenderState();
    if (UIGamingMessageBar* bar = UIGamingMessageBar::Instance(); bar != nullptr) bar->HidePortalBar();
}

// --- scenes ------------------------------------------------------------------------------------------------

void RUnitManager::ChangeScene(MapPrefabEnum scene) {
    if (static_cast<std::int32_t>(scene) >= static_cast<std::int32_t>(Map::NorStoreMap))
        if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->HideNewWaveButton();
    SetCurrentScene(scene);
    if (!IsRoom(scene)) {
        isInSafeHouse() = false;
        SetCameraSize(MapBoundary::CAM_SIZE_BATTLE);
    } else {
        isInSafeHouse() = true;
        isInBattle() = false;
        SetCameraSize(MapBoundary::CAM_SIZE_STORE);
        RTimerManager::AddTimer(kExitPortalDelay, [] {
            // The hero may have left the room meanwhile (a game over): only a room gets its exit.
            if (isInSafeHouse() && IsRoom(CurrentScene())) CreatePortal(CurrentScene(), kExitPortalPlace);
        });
    }
    PlaySceneMusic();
    ChangeSceneAction(scene);
    if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->ChangeSceneAction(scene);
}

void RUnitManager::ChangeSceneAction(MapPrefabEnum scene) {
    if (RUnit* hero = RPlayerObj().Get(); hero != nullptr) hero->GetObject().SetActive(true);
    const std::string name = MapName(scene);
    if (const engine::SceneObject* shown = CurrentMapObject(); shown != nullptr) {
        const std::string& shownName = shown->GetName();
        if (shownName.find("NorStoreMap") == std::string::npos && shownName.find(name) != std::string::npos) {
            DestroyPortals(false);
            return;
        }
    }
    RRenderUtils::DespawnAllParticles();
    DestroyPanelChildren();
    // The global ground plane is every map's floor at height 0, except at the spring, whose own
    // floor leaves the water open so an item sinks below 0.
    engine::Physics::SetGroundEnabled(scene != Map::MysticSpringMap);
    Lights().clear();
    if (engine::SceneObject* map = PlaceUnderPanel(name.c_str()); map != nullptr) CollectLights(*map);
    ResetAllUnitsRenderState();
    DestroyPortals(false);
}

engine::SceneObject* RUnitManager::CurrentMapObject() {
    const engine::Transform* panel = ScenePanel().Get();
    if (panel == nullptr || panel->ChildCount() == 0) return nullptr;
    return &panel->GetChild(0)->GetObject();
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

std::string RUnitManager::GetSceneMusicName(MapPrefabEnum scene) {
    switch (scene) {
        case Map::NightMap:
        case Map::RainMap:
        case Map::FireMap:
        case Map::SnowMap:
        case Map::FungiMap:
        case Map::CastleMap:
        case Map::FinalMap:
        case Map::CyberMap: {
            if (_battleMusicName().empty()) {
                switch (scene) {
                    case Map::RainMap:
                        _battleMusicName() = "river_of_io";
                        break;
                    case Map::FireMap:
                        _battleMusicName() = "desert_city";
                        break;
                    case Map::SnowMap:
                        _battleMusicName() = "myst_on_the_moor";
                        break;
                    case Map::FungiMap:
                        _battleMusicName() = "shamanistic";
                        break;
                    case Map::CastleMap:
                        _battleMusicName() = "oppressive_gloom";
                        break;
                    case Map::FinalMap:
                    case Map::CyberMap:
                        _battleMusicName() = "the_unknown_space";
                        break;
                    default:
                        _battleMusicName() = engine::Random::Range(0, 2) == 0 ? "the_path_of_the_goblin_king"
                                                                              : "sneaky_adventure";
                        break;
                }
            }
            return _battleMusicName();
        }
        case Map::NorStoreMap:
            return "teller_of_the_tales";
        case Map::FireStoreMap:
            return "march_of_the_spoons";
        case Map::IceStoreMap:
            return "arcadia";
        case Map::ElectricStoreMap:
            return "accralate";
        case Map::PiggyStoreMap:
            return "investigations";
        case Map::KubiStoreMap:
            return "sneaky_snitch";
        case Map::PlatoStoreMap:
        case Map::PlatoCircleMap:
        case Map::RiversideMap:
            return "laid_back_guitars";
        case Map::MysticSpringMap:
            return "soaring";
        default:
            return {};
    }
}

void RUnitManager::PlaySceneMusic() {
    const std::string track = GetSceneMusicName(CurrentScene());
    if (track.empty()) return;
    const std::string playing = engine::AudioManager::GetMusicName();
    if (playing == track) return;
    if (!playing.empty()) _MusicTimes()[playing] = engine::AudioManager::GetMusicPosition();
    const auto kept = _MusicTimes().find(track);
    engine::AudioManager::PlayMusic(track, 1.0f, 0.0f, kept != _MusicTimes().end() ? kept->second : 0.0f);
    engine::Log::Info("Music: " + track);
}

void RUnitManager::ResetAllUnitsRenderState() {
    for (const engine::Ref<RUnit>& ref : FriendList())
        if (RUnit* unit = ref.Get(); unit != nullptr) unit->ResetRenderState();
    if (RUnit* hero = RPlayerObj().Get(); hero != nullptr) hero->ResetRenderState();
}

// --- camera ------------------------------------------------------------------------------------------------

void RUnitManager::SetCameraSize(float size) {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    const float aspect =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    camera->orthographicSize = size / aspect * 0.5f;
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

void RUnitManager::SwitchToHomeMap() {
    DestroyPanelChildren();
    engine::Physics::SetGroundEnabled(true);
    PlaceUnderPanel(kHomeMapTemplate);
    SetCameraSize(MapBoundary::CAM_SIZE_BATTLE);
    if (engine::Camera* camera = engine::Camera::Main(); camera != nullptr) {
        engine::Vector3 position = camera->GetTransform().GetPosition();
        position.z = kHomeCameraZ;
        camera->GetTransform().SetPosition(position);
    }
    DestroyPortals(false);
}

}  // namespace Ruvan
