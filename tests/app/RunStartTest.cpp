#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "engine/core/Clock.h"
#include "engine/services/Analytics.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"
#include "framework/status/RGameManager.h"
#include "hero/player/RPlayer.h"
#include "items/stores/StoreIn.h"
#include "items/stores/StoreManager.h"
#include "screens/guides/UIGuidePop.h"
#include "screens/guides/UIGuideTips.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tests/support/TempFolder.h"
#include "units/manager/RUnitManager.h"

namespace {

using Ruvan::GameStatusEnum;
using Ruvan::RUnitManager;

// The whole game from its start, with the home screen's stand-in starting a new game.
class RunStartTest : public testing_support::FrameworkFixture {
  protected:
    void NewProcess(const testing_support::TempFolder& data, bool consent) {
        runtime_.reset();
        engine::Preferences::Close();
        engine::Analytics::Close();
        ResetFramework();
        engine::DataFolder::Set(data.Path());
        engine::Preferences::Open();
        if (consent) engine::Preferences::SetInt("privacy_state", 1);
        engine::Random::Seed(2024);
        runtime_ = std::make_unique<engine::Runtime>();
        app::RegisterGameScene(Runtime(), true);
    }

    // To the first store, then waves as the store's exit portal and the next-wave button start them,
    // every monster felled as it comes: the events with the frame each was recorded in, then the
    // monsters with the frame each came in.
    std::vector<std::string> PlayWaves(const testing_support::TempFolder& data) {
        NewProcess(data, true);
        auto sink = std::make_shared<engine::AnalyticsRecordingSink>();
        engine::Analytics::SetSink(sink);
        std::vector<std::string> spawned;
        for (int frame = 0; frame < 1500; ++frame) {
            Runtime().Step(1.0f / 60.0f);
            CloseGuidesOnceAllowed();
            // The monsters the waves bring, each felled the frame it comes.
            const auto enemies = RUnitManager::EnemyList();
            for (const auto& enemy : enemies) {
                if (enemy == nullptr || enemy->unitState.isDead) continue;
                spawned.push_back(std::to_string(frame) + " spawn " + std::to_string(enemy->RUnitType));
                enemy->SetHP(0);
            }
            if (Ruvan::RGameManager::GetCurrStatus() == GameStatusEnum::Store && frame > 400) {
                Ruvan::RGameManager::ChangeStatus(GameStatusEnum::Gaming);
                RUnitManager::StartNextWave();
            } else if (Ruvan::RGameManager::GetCurrStatus() == GameStatusEnum::Gaming &&
                       !RUnitManager::_portals().empty() && frame % 7 == 0) {
                RUnitManager::StartNextWave();
            }
        }
        std::vector<std::string> seen;
        for (const engine::AnalyticsEvent& event : sink->events) {
            std::string line = std::to_string(event.frame) + " " + event.name;
            for (const auto& [key, value] : event.properties)
                line += " " + key + "=" + std::to_string(value);
            seen.push_back(line);
        }
        seen.insert(seen.end(), spawned.begin(), spawned.end());
        return seen;
    }

    // The player taps a guide's close button once it can be tapped.
    static void CloseGuidesOnceAllowed() {
        using Name = Ruvan::RUIManager::UINameEnum;
        for (int n = static_cast<int>(Name::UIGuideJoystick);
             n <= static_cast<int>(Name::UIGuideChargedAttack); ++n) {
            auto* guide = Ruvan::RUIManager::GetUI<Ruvan::UIGuidePop>(static_cast<Name>(n));
            if (guide != nullptr && guide->isOnScreen && guide->Countdown().Remaining() <= 0.0f)
                guide->CloseGuide();
        }
        auto* tip = Ruvan::RUIManager::GetUI<Ruvan::UIGuideTips>(Name::UIGuideTips);
        if (tip != nullptr && tip->isOnScreen && tip->Countdown().Remaining() <= 0.0f) tip->CloseGuide();
    }

    // Frames until `done` holds, at most `seconds` of them; every monster that comes is felled.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            Runtime().Step(1.0f / 60.0f);
            CloseGuidesOnceAllowed();
            for (const auto& enemy : RUnitManager::EnemyList())
                if (enemy != nullptr && !enemy->unitState.isDead) enemy->SetHP(0);
        }
        return done();
    }
    // The hero walks to the portal leading to `room` (any open portal for None) and stands in it.
    bool WalkInto(RUnitManager::MapPrefabEnum room) {
        engine::SceneObject* portal = nullptr;
        for (const auto& ref : RUnitManager::_portals()) {
            const auto* entry = ref->GetComponent<Ruvan::StoreIn>();
            if (room == RUnitManager::MapPrefabEnum::None || (entry != nullptr && entry->roomType == room))
                portal = ref.Get();
        }
        if (portal == nullptr || Ruvan::RPlayer::Instance() == nullptr) return false;
        const engine::Vector3 target = portal->GetTransform().GetPosition();
        engine::Transform& hero = Ruvan::RPlayer::Instance()->GetTransform();
        for (int frame = 0; frame < 600 && glm::distance(hero.GetPosition(), target) > 0.05f; ++frame) {
            const engine::Vector3 to = target - hero.GetPosition();
            const float step = std::min(0.1f, glm::length(to));
            hero.SetPosition(hero.GetPosition() + to / glm::length(to) * step);
            Runtime().Step(1.0f / 60.0f);
            CloseGuidesOnceAllowed();
        }
        return true;
    }

    testing_support::TempFolder first_;
    testing_support::TempFolder second_;
};

// The first store's exit portal starts wave 1; once it is cleared the hero walks into the store
// portal and arrives in the store (status Store), and its exit portal starts wave 2. A first run's
// guides hold the game until their close button can be tapped.
TEST_F(RunStartTest, FirstWaveStoreAndNextWave) {
    using Map = RUnitManager::MapPrefabEnum;
    NewProcess(first_, true);
    ASSERT_TRUE(StepUntil([] { return Ruvan::RGameManager::GetCurrStatus() == GameStatusEnum::Store; }, 10));
    ASSERT_TRUE(StepUntil([] { return RUnitManager::IsPortalOpen(); }, 6));
    ASSERT_TRUE(WalkInto(Map::None));
    ASSERT_TRUE(StepUntil([] { return Ruvan::RGameManager::GetCurrStatus() == GameStatusEnum::Gaming; }, 6));
    EXPECT_EQ(RUnitManager::ThisWaveNum(), 1);
    EXPECT_EQ(RUnitManager::CurrentScene(), Map::NightMap);

    ASSERT_TRUE(StepUntil([] { return RUnitManager::IsPortalOpen(); }, 90)) << "wave 1 is cleared";
    Runtime().RunFor(0.6f, 1.0f / 60.0f);
    ASSERT_TRUE(WalkInto(Map::NorStoreMap));
    ASSERT_TRUE(StepUntil([] { return Ruvan::RGameManager::GetCurrStatus() == GameStatusEnum::Store; }, 6));
    EXPECT_EQ(RUnitManager::CurrentScene(), Map::NorStoreMap);
    EXPECT_EQ(RUnitManager::CurrentMapObject()->GetName(), "NorStoreMap");
    ASSERT_NE(Ruvan::StoreManager::Instance(), nullptr);

    ASSERT_TRUE(StepUntil([] { return RUnitManager::IsPortalOpen(); }, 6));
    ASSERT_TRUE(WalkInto(Map::None));
    ASSERT_TRUE(StepUntil([] { return Ruvan::RGameManager::GetCurrStatus() == GameStatusEnum::Gaming; }, 6));
    EXPECT_EQ(RUnitManager::ThisWaveNum(), 2);
    EXPECT_EQ(RUnitManager::CurrentScene(), Map::NightMap);
    for (const engine::LogEntry& entry : log_.Entries())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

// From MainUI into the run: GameLoading, the run set up, the first store.
TEST_F(RunStartTest, HomeToTheFirstStore) {
    NewProcess(first_, false);
    Runtime().RunFor(8.0f, 1.0f / 60.0f);
    EXPECT_EQ(Ruvan::RGameManager::GetCurrStatus(), GameStatusEnum::Store);
    EXPECT_EQ(Ruvan::RGameManager::GetLastStatus(), GameStatusEnum::GameLoading);
    EXPECT_EQ(RUnitManager::CurrentScene(), RUnitManager::MapPrefabEnum::NorStoreMap);
    EXPECT_EQ(engine::Preferences::GetInt("LastScene"), 100);
    ASSERT_NE(Ruvan::RPlayer::Instance(), nullptr);
    EXPECT_EQ(Ruvan::RPlayer::Instance()->GetTransform().GetPosition(), engine::Vector3(0, 0, 8));
    EXPECT_EQ(RUnitManager::FriendList().size(), 3u);
    EXPECT_TRUE(RUnitManager::IsNewRun());
    // No consent: no analytics file.
    RUnitManager::StartNextWave();
    EXPECT_FALSE(engine::Files::Exists(first_.Path() / engine::Analytics::kLogFile));
    for (const engine::LogEntry& entry : log_.Entries())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

// Two runs with one seed log the same events and bring the same monsters, in the same frames.
TEST_F(RunStartTest, OneSeedSameEvents) {
    const std::vector<std::string> a = PlayWaves(first_);
    const std::vector<std::string> b = PlayWaves(second_);
    ASSERT_GE(a.size(), 3u);
    EXPECT_EQ(a.front().substr(a.front().find(' ') + 1, 9), "RUN_START");
    EXPECT_EQ(a, b);
}

}  // namespace
