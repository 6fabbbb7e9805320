#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/services/Files.h"
#include "engine/services/Random.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/render/RRenderUtils.h"
#include "framework/status/RGameManager.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "items/stores/StoreIn.h"
#include "items/stores/StoreOut.h"
#include "screens/effects/LightData.h"
#include "screens/hud/UIGamingMessageBar.h"
#include "screens/hud/UIGamingPage.h"
#include "tests/units/battle/BattleFixture.h"
#include "units/arena/MapBoundary.h"
#include "units/portals/NextWaveTrigger.h"

namespace unit_test {
namespace {

using Map = Ruvan::RUnitManager::MapPrefabEnum;

// Sounds that play until stopped: "play NAME" and "stop NAME" in order.
class SoundJournal final : public engine::AudioBackend {
  public:
    explicit SoundJournal(std::vector<std::string>& lines) : lines_(lines) {}
    bool PlayMusic(const std::string&, float, float) override { return false; }
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    int PlaySound(const std::string& name, float) override {
        lines_.push_back("play " + name);
        names_.push_back(name);
        return static_cast<int>(names_.size());
    }
    void StopSound(int handle, float) override {
        // Handles another back-end gave out (before this one was set) are not ours.
        if (!Ours(handle)) return;
        lines_.push_back("stop " + names_[static_cast<std::size_t>(handle - 1)]);
        names_[static_cast<std::size_t>(handle - 1)].clear();
    }
    void SetSoundVolume(int, float) override {}
    bool IsSoundPlaying(int handle) const override {
        return Ours(handle) && !names_[static_cast<std::size_t>(handle - 1)].empty();
    }

  private:
    bool Ours(int handle) const { return handle >= 1 && static_cast<std::size_t>(handle) <= names_.size(); }

    std::vector<std::string>& lines_;
    std::vector<std::string> names_;
};

// A run in its first store with a scene panel and a main camera, as the game scene has them.
class PortalsTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        engine::SceneObject* camera = World().CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition({0, 40, -13});
        camera->AddComponent<engine::Camera>()->orthographic = true;
        Manager::Instance();
        engine::SceneObject* panel = World().CreateObject("ScenePanel");
        Manager::ScenePanel() = engine::Ref<engine::Transform>(&panel->GetTransform(), *panel);
        SetUpRun();
        engine::AudioManager::SetBackend(std::make_unique<SoundJournal>(sounds_));
    }

    struct Opened {
        Map room;
        float x;
        bool operator==(const Opened&) const = default;
    };
    static std::vector<Opened> Portals() {
        std::vector<Opened> out;
        for (const auto& ref : Manager::_portals()) {
            const auto* entry = ref->GetComponent<Ruvan::StoreIn>();
            out.push_back(
                {entry != nullptr ? entry->roomType : Map::None, ref->GetTransform().GetPosition().x});
        }
        return out;
    }
    static std::optional<Vector3> Trigger() {
        if (Manager::_nextWaveTrigger().Get() == nullptr) return std::nullopt;
        return Manager::_nextWaveTrigger()->GetTransform().GetPosition();
    }
    static bool IsSecret(Map room) { return room != Map::NorStoreMap; }
    engine::Collider& HeroCollider() { return *Hero()->GetObject().GetComponent<engine::CapsuleCollider>(); }

    std::vector<std::string> sounds_;
};

constexpr float kM = Ruvan::MapBoundary::MiddleZ;

// The layouts after a cleared wave, with the chance set so that the roll's outcome is certain
// (above 99 a secret room always comes, at 0 or below never).
TEST_F(PortalsTest, LayoutsAfterACleardWave) {
    struct Case {
        const char* name;
        float chance;
        bool hurt;
        int level, pass, wave, waves;
        std::vector<Opened> portals;  // secret rooms as None: which one is drawn is tested elsewhere
        std::optional<Vector3> trigger;
        float chanceAfter;
    };
    const std::vector<Case> cases = {
        {"level 1, unhurt: the piggy store beside the store",
         78,
         false,
         1,
         0,
         1,
         5,
         {{Map::PiggyStoreMap, -3.6f}, {Map::NorStoreMap, 3.6f}},
         Vector3(0, 0, kM + 1),
         34},
        {"hurt on level 2: one secret room and the store",
         100,
         true,
         2,
         0,
         1,
         5,
         {{Map::None, -3.6f}, {Map::NorStoreMap, 3.6f}},
         Vector3(0, 0, kM + 1),
         34},
        {"unhurt on level 2: two secret rooms",
         78,
         false,
         2,
         0,
         1,
         5,
         {{Map::None, -3.6f}, {Map::None, 3.6f}},
         Vector3(0, 0, kM + 1),
         34},
        {"the last wave: closer together, no trigger",
         100,
         false,
         3,
         1,
         5,
         5,
         {{Map::None, -2.5f}, {Map::None, 2.5f}},
         std::nullopt,
         34},
        {"no secret room: the store and the trigger",
         -22,
         false,
         1,
         0,
         1,
         5,
         {{Map::NorStoreMap, 2.5f}},
         Vector3(-2.5f, 0, kM + 1),
         0},
        {"no secret room on the last wave: the store alone in the middle",
         0,
         true,
         2,
         0,
         5,
         5,
         {{Map::NorStoreMap, 0.0f}},
         std::nullopt,
         0},
        {"the final level: only the thief's store",
         100,
         false,
         1,
         2,
         1,
         3,
         {{Map::KubiStoreMap, 2.5f}},
         Vector3(-2.5f, 0, kM + 1),
         100},
        {"the final level's last wave",
         100,
         false,
         1,
         2,
         3,
         3,
         {{Map::KubiStoreMap, 0.0f}},
         std::nullopt,
         100},
    };
    EnterBattle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager::DestroyPortals(false);
        Manager::SetSecretRoomChance(c.chance);
        Manager::IsHurtInWave() = c.hurt;
        Manager::ThisLevelNum() = c.level;
        Manager::NewGamePlusCount() = c.pass;
        Manager::ThisWaveNum() = c.wave;
        Manager::NumWavesInLevel() = c.waves;
        Manager::CreatePortals();
        std::vector<Opened> portals = Portals();
        for (std::size_t i = 0; i < portals.size() && i < c.portals.size(); ++i)
            if (c.portals[i].room == Map::None && IsSecret(portals[i].room)) portals[i].room = Map::None;
        EXPECT_EQ(portals, c.portals);
        EXPECT_EQ(Trigger(), c.trigger);
        EXPECT_FLOAT_EQ(Manager::_secretRoomChance(), c.chanceAfter);
        if (c.portals.size() == 2 && c.portals[1].room == Map::None) {
            EXPECT_NE(Portals()[0].room, Portals()[1].room) << "two secret rooms differ";
        }
        for (const auto& ref : Manager::_portals())
            EXPECT_FLOAT_EQ(ref->GetTransform().GetPosition().z, kM);
    }
}

// An unhurt wave raises the chance before the roll: 34 rolls at 56, 56 at 78, 78 at 100; the
// chance falls back to 34 when a secret room comes and keeps its rise otherwise.
TEST_F(PortalsTest, AnUnhurtWaveRaisesTheChanceBeforeTheRoll) {
    EnterBattle();
    Manager::ThisLevelNum() = 2;
    Manager::ThisWaveNum() = 1;
    Manager::NumWavesInLevel() = 5;
    for (const float chance : {34.0f, 56.0f, 78.0f}) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            engine::Random::Seed(seed);
            const int r = engine::Random::Range(0, 100);
            engine::Random::Seed(seed);
            Manager::DestroyPortals(false);
            Manager::SetSecretRoomChance(chance);
            Manager::IsHurtInWave() = false;
            Manager::CreatePortals();
            const bool secret = chance + 22.0f > static_cast<float>(r);
            EXPECT_EQ(Portals().size(), secret ? 2u : 1u) << chance << " against " << r;
            EXPECT_FLOAT_EQ(Manager::_secretRoomChance(), secret ? 34.0f : chance + 22.0f);
        }
    }
}

// The secret room kinds: always the piggy store on the first pass's level 1; the spring only from
// the second pass on.
TEST_F(PortalsTest, SecretRoomKinds) {
    const std::vector<Map> firstPass = {Map::FireStoreMap,  Map::IceStoreMap,  Map::ElectricStoreMap,
                                        Map::PiggyStoreMap, Map::KubiStoreMap, Map::PlatoCircleMap};
    struct Case {
        int level, pass;
        std::vector<Map> kinds;
    };
    std::vector<Map> later = firstPass;
    later.push_back(Map::MysticSpringMap);
    for (const Case& c : {Case{1, 0, {Map::PiggyStoreMap}}, Case{2, 0, firstPass}, Case{1, 1, later}}) {
        Manager::ThisLevelNum() = c.level;
        Manager::NewGamePlusCount() = c.pass;
        std::vector<Map> seen;
        for (int i = 0; i < 400; ++i) {
            const Map room = Manager::DecideSecretRoom();
            if (std::find(seen.begin(), seen.end(), room) == seen.end()) seen.push_back(room);
        }
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, c.kinds) << "level " << c.level << " pass " << c.pass;
    }
}

// A portal works after half a second; standing in it exactly 1 s does not pass, the next frame
// does: the hero arrives in the room at (0, 0, 8) with the status Store, every portal closed.
TEST_F(PortalsTest, StandingInAStorePortal) {
    EnterBattle();
    Manager::CreatePortal(Map::FireStoreMap, {3, 0, kM});
    engine::SceneObject* portal = Manager::_portals().front().Get();
    auto* entry = portal->GetComponent<Ruvan::StoreIn>();
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(portal->GetComponent<engine::Collider>()->IsEnabled());
    Frames(26);
    EXPECT_TRUE(portal->GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_EQ(sounds_.front(), "play portal_open");

    entry->OnTriggerEnter(HeroCollider());
    auto* bar = Ruvan::UIGamingMessageBar::Instance();
    EXPECT_TRUE(bar->IsPortalBarShown());
    for (int i = 0; i < 8; ++i)
        Runtime().Step(0.125f);
    EXPECT_FLOAT_EQ(entry->_teleportTimer, 1.0f);
    EXPECT_FALSE(Manager::isInSafeHouse());
    EXPECT_EQ(bar->GetPortalBarStyle(), static_cast<int>(Map::FireStoreMap));
    EXPECT_FLOAT_EQ(bar->GetPortalBarFill(), 1.0f);
    Runtime().Step(0.02f);
    EXPECT_EQ(Manager::CurrentScene(), Map::FireStoreMap);
    EXPECT_TRUE(Manager::isInSafeHouse());
    EXPECT_EQ(At(*Hero()), Vector3(0, 0, 8));
    EXPECT_TRUE(Manager::_portals().empty());
    EXPECT_FALSE(bar->IsPortalBarShown());
    EXPECT_EQ(Manager::CurrentMapObject()->GetName(), "FireStoreMap");
    // The room's exit portal opens a second later.
    Frames(51);
    ASSERT_EQ(Manager::_portals().size(), 1u);
    EXPECT_NE(Manager::_portals().front()->GetComponent<Ruvan::StoreOut>(), nullptr);
    EXPECT_EQ(Manager::_portals().front()->GetTransform().GetPosition(), Vector3(0, 0, 3.35f));
}

// Two of the hero's volumes count apart: leaving with one keeps the wait; leaving with both and
// coming back starts it again from 0.
TEST_F(PortalsTest, TheWaitCountsTheHerosVolumes) {
    EnterBattle();
    Manager::CreateNextWaveTrigger({0, 0, kM + 1});
    auto* trigger = Manager::_nextWaveTrigger()->GetComponent<Ruvan::NextWaveTrigger>();
    ASSERT_NE(trigger, nullptr);
    trigger->OnTriggerEnter(HeroCollider());
    trigger->OnTriggerEnter(HeroCollider());
    Runtime().Step(0.5f);
    trigger->OnTriggerExit(HeroCollider());
    EXPECT_FLOAT_EQ(trigger->_teleportTimer, 0.5f);
    trigger->OnTriggerExit(HeroCollider());
    EXPECT_FLOAT_EQ(trigger->_teleportTimer, 0.0f);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), "stop portal_active"), 1);
    trigger->OnTriggerEnter(HeroCollider());
    Runtime().Step(0.5f);
    EXPECT_FLOAT_EQ(trigger->_teleportTimer, 0.5f);
}

// Closing the portals at once while the hero stands in one still hides the bar and stops the sound.
TEST_F(PortalsTest, ClosingAtOnceStopsATeleportUnderWay) {
    EnterBattle();
    Manager::CreatePortal(Map::NorStoreMap, {2.5f, 0, kM});
    auto* entry = Manager::_portals().front()->GetComponent<Ruvan::StoreIn>();
    entry->OnTriggerEnter(HeroCollider());
    Runtime().Step(0.3f);
    ASSERT_TRUE(Ruvan::UIGamingMessageBar::Instance()->IsPortalBarShown());
    const std::size_t lights = Manager::Lights().size();
    Manager::DestroyPortals(false);
    EXPECT_FALSE(Ruvan::UIGamingMessageBar::Instance()->IsPortalBarShown());
    EXPECT_EQ(sounds_.back(), "stop portal_active");
    EXPECT_EQ(Manager::Lights().size(), lights - 1);
    EXPECT_FALSE(Manager::IsPortalOpen());
}

// A portal's light is cyan, range 5, 1.5 above it, among the lights while it is open.
TEST_F(PortalsTest, APortalCarriesItsLight) {
    EnterBattle();
    Manager::CreatePortal(Map::IceStoreMap, {2.5f, 0, kM});
    const Manager::LightEntry& light = Manager::Lights().back();
    EXPECT_EQ(light.light->GetTransform().GetPosition(), Vector3(2.5f, 1.5f, kM));
    EXPECT_FLOAT_EQ(light.data->range, 5.0f);
    EXPECT_FLOAT_EQ(light.data->intensity, 2.0f);
    EXPECT_EQ(light.data->color, engine::Color(0, 1, 1, 1));
    EXPECT_EQ(std::string(Manager::GetPortalSymbolName(Map::IceStoreMap)), "symbol_ice");
}

// Re-entering the battle map already shown keeps it and its lights; the normal store is rebuilt on
// every visit.
TEST_F(PortalsTest, MapsKeptAndRebuilt) {
    Manager::ChangeScene(Map::NightMap);
    engine::SceneObject* night = Manager::CurrentMapObject();
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->GetName(), "NightMap");
    const auto lights = Manager::Lights();
    ASSERT_FALSE(lights.empty());
    EXPECT_FALSE(Manager::isInSafeHouse());
    Manager::ChangeScene(Map::NightMap);
    EXPECT_EQ(Manager::CurrentMapObject(), night);
    ASSERT_EQ(Manager::Lights().size(), lights.size());
    EXPECT_EQ(Manager::Lights().front().light.Get(), lights.front().light.Get());

    Manager::ChangeScene(Map::NorStoreMap);
    engine::SceneObject* store = Manager::CurrentMapObject();
    EXPECT_EQ(store->GetName(), "NorStoreMap");
    Manager::ChangeScene(Map::NorStoreMap);
    EXPECT_NE(Manager::CurrentMapObject(), store);
    EXPECT_EQ(Manager::CurrentMapObject()->GetName(), "NorStoreMap");
    EXPECT_EQ(Manager::ScenePanel()->ChildCount(), 1);
}

// Every map and room can be shown, each with its lights, the camera size of its kind and its
// track; the spring alone lets things fall below the ground.
TEST_F(PortalsTest, EveryMapIsShown) {
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 100, 101, 102, 103, 104, 105, 106, 200, 201, 202}) {
        const auto map = static_cast<Map>(id);
        SCOPED_TRACE(id);
        log_.Clear();
        Manager::ChangeScene(map);
        ASSERT_NE(Manager::CurrentMapObject(), nullptr);
        EXPECT_FALSE(Manager::Lights().empty());
        EXPECT_EQ(Manager::isInSafeHouse(), id >= 100);
        const float size =
            id >= 100 ? Ruvan::MapBoundary::CAM_SIZE_STORE : Ruvan::MapBoundary::CAM_SIZE_BATTLE;
        EXPECT_FLOAT_EQ(engine::Camera::Main()->orthographicSize, size / (1080.0f / 1920.0f) * 0.5f);
        EXPECT_EQ(engine::AudioManager::GetMusicName(), Manager::GetSceneMusicName(map));
    }
}

// A fallen tower pulls the camera back to z -20.
TEST_F(PortalsTest, AFallenTowerPullsTheCameraBack) {
    EnterBattle();
    Tower()->unitState.isDead = true;
    Frames(100);
    EXPECT_NEAR(engine::Camera::Main()->GetTransform().GetPosition().z, -20.0f, 0.01f);
}

// Entering a store clears the battle's hit objects and effects; leaving clears neither.
TEST_F(PortalsTest, EnteringClearsHitObjectsAndEffectsLeavingDoesNot) {
    EnterBattle();
    Ruvan::RHitObject* shot = Ruvan::RHitObjectManager::CreateHitObject(Hero(), 1);
    ASSERT_NE(shot, nullptr);
    engine::ParticleSystem* effect = Ruvan::RRenderUtils::SpawnParticle("MeleeHit", false);
    ASSERT_NE(effect, nullptr);
    Manager::CreatePortal(Map::NorStoreMap, {2.5f, 0, kM});
    Manager::_portals().front()->GetComponent<Ruvan::StoreIn>()->Teleport();
    EXPECT_TRUE(shot->NeedDespawn());
    EXPECT_FALSE(Ruvan::RSpawnPool::IsInUsed(&effect->GetObject()));

    // Leaving keeps the hit objects (the battle map built on the way out returns the effects).
    Ruvan::RHitObject* inStore = Ruvan::RHitObjectManager::CreateHitObject(Hero(), 1);
    Manager::CreatePortal(Map::NorStoreMap, Manager::kExitPortalPlace);
    auto* exit = Manager::_portals().back()->GetComponent<Ruvan::StoreOut>();
    ASSERT_NE(exit, nullptr);
    exit->Teleport();
    EXPECT_FALSE(inStore->NeedDespawn());
    EXPECT_EQ(At(*Hero()), Vector3(0, 0, 13));
}

// The first store's exit starts wave 1 without saving, with the guard-the-stone sign.
TEST_F(PortalsTest, LeavingTheFirstStore) {
    Frames(60);
    ASSERT_EQ(Manager::_portals().size(), 1u);
    auto* exit = Manager::_portals().front()->GetComponent<Ruvan::StoreOut>();
    ASSERT_NE(exit, nullptr);
    exit->Teleport();
    EXPECT_EQ(Manager::ThisWaveNum(), 1);
    EXPECT_FALSE(engine::Files::Exists(Manager::GetRunDataPath()));
    EXPECT_TRUE(Ruvan::UIGamingPage::Instance()->_guardStoneSign->IsEnabled());
    EXPECT_EQ(Manager::CurrentScene(), Map::NightMap);
    EXPECT_EQ(Manager::CurrentMapObject()->GetName(), "NightMap");
    EXPECT_TRUE(Manager::_portals().empty());
}

}  // namespace
}  // namespace unit_test
