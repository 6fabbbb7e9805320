#include <filesystem>

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Files.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Image.h"
#include "framework/render/BlackCamera.h"
#include "framework/status/RGameManager.h"
#include "framework/timers/RTimer.h"
#include "framework/timers/RTimerManager.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/GoldCount.h"
#include "items/model/RActiveItem.h"
#include "items/model/RItemManager.h"
#include "items/totems/TotemSlot.h"
#include "npcs/tower/StoneTower.h"
#include "tests/units/battle/BattleFixture.h"

namespace unit_test {
namespace {

using Map = Ruvan::RUnitManager::MapPrefabEnum;

class RunLifeTest : public BattleFixture {};

// The flow level after lost runs and first-pass victories: (start level, fail and win counts,
// outcomes) -> (level, fail count, win count). 'L' a loss, 'W' a beaten last level, in pass npg.
TEST_F(RunLifeTest, FlowLevelRules) {
    struct Case {
        int level, fails, wins, npg;
        const char* results;
        int wantLevel, wantFails, wantWins;
    };
    const Case cases[] = {
        {3, 0, 0, 0, "L", 3, 1, 0},     // one loss at 3 changes nothing yet
        {3, 0, 0, 0, "LL", 1, 0, 0},    // two in a row: 3 to 1
        {2, 0, 0, 0, "LL", 1, 0, 0},    // 1 to 3 fall by one on every second loss
        {0, 0, 0, 0, "LL", -2, 0, 0},   // at 0 every loss, without a floor
        {4, 0, 0, 0, "L", 3, 0, 0},     // at 4 and above every loss
        {3, 0, 0, 1, "LL", 3, 0, 0},    // losses on pass 1 and 2 change nothing
        {3, 0, 0, 2, "L", 3, 0, 0},     //
        {-2, 0, 0, 0, "W", 0, 0, 0},    // a victory from below 0 sets 0
        {1, 1, 0, 0, "W", 2, 0, 0},     // 0 to 2 rise with every victory, a loss forgotten
        {5, 0, 0, 0, "WW", 5, 0, 2},    // above, only every third
        {5, 0, 0, 0, "WWW", 6, 0, 0},   //
        {5, 0, 0, 0, "WWLW", 4, 0, 1},  // a loss in between starts the count again
        {3, 0, 0, 1, "W", 3, 0, 0},     // victories of later passes change nothing
    };
    for (const Case& c : cases) {
        engine::Preferences::DeleteAll();
        SCOPED_TRACE(std::string(c.results) + " from " + std::to_string(c.level) + " pass " +
                     std::to_string(c.npg));
        Manager::_FlowLevel() = c.level;
        Manager::_FailCount() = c.fails;
        Manager::_WinCount() = c.wins;
        for (const char* r = c.results; *r != '\0'; ++r) {
            if (*r == 'L') {
                Manager::ReduceFlowLevelForFailed(c.npg);
            } else {
                Manager::IncreaseFlowLevelForBeatLevel(c.npg, Manager::MaxLevelNum);
            }
        }
        EXPECT_EQ(Manager::_FlowLevel(), c.wantLevel);
        EXPECT_EQ(Manager::_FailCount(), c.wantFails);
        EXPECT_EQ(Manager::_WinCount(), c.wantWins);
        if (c.npg == 0) {
            EXPECT_EQ(engine::Preferences::GetInt("FlowLevel", -99), c.wantLevel);
        } else {
            EXPECT_FALSE(engine::Preferences::HasKey("FlowLevel"));  // written only when it acts
        }
        engine::Preferences::DeleteAll();
    }
    // A level other than the last is never counted; the effective level adds 10 a pass.
    Manager::_FlowLevel() = 2;
    Manager::IncreaseFlowLevelForBeatLevel(0, 3);
    EXPECT_EQ(Manager::_FlowLevel(), 2);
    Manager::NewGamePlusCount() = 1;
    Manager::_DynamicFlowLevel() = -1;
    EXPECT_EQ(Manager::GetFlowLevel(), 11);
}

// The run's set-up: hero, tower and the straw decoys where they belong, nine slots, the timers of
// a run, the hit objects' layer, the first store; the cover fades out over 0.5 s.
TEST_F(RunLifeTest, RunSetUp) {
    SetUpRun();
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Tower(), nullptr);
    EXPECT_EQ(Hero()->GetTransform().GetPosition(), Vector3(0, 0, 8));
    EXPECT_EQ(Tower()->GetTransform().GetPosition(), Vector3(0, 0, 5));
    ASSERT_EQ(Manager::TotemSlots().size(), 9u);
    ASSERT_EQ(Manager::FriendList().size(), 3u);
    for (const int slot : {0, 2}) {
        const Ruvan::RUnit* straw = Manager::TotemSlots()[static_cast<std::size_t>(slot)].totem.Get();
        ASSERT_NE(straw, nullptr) << slot;
        EXPECT_EQ(straw->RUnitType, kStraw);
        EXPECT_EQ(straw->GetTransform().GetPosition(), Ruvan::TotemSlot::GetSlotPosition(slot));
    }
    EXPECT_EQ(Manager::TotemSlots()[1].totem.Get(), nullptr);
    EXPECT_FLOAT_EQ(Manager::_stoneTowerDieDelayTimer(), 3.0f);
    EXPECT_FALSE(Manager::isGameOverPoped());
    EXPECT_GE(Ruvan::RHitObjectManager::UnitLayerIndex(), 0);
    EXPECT_EQ(Manager::CurrentScene(), Map::NorStoreMap);
    EXPECT_EQ(engine::Preferences::GetInt("LastScene"), 100);
    EXPECT_TRUE(Manager::isInSafeHouse());
    EXPECT_TRUE(Manager::IsNewRun());
    // In the store the player's side is hidden until the first wave.
    EXPECT_FALSE(Tower()->GetObject().ActiveSelf());
    EXPECT_NE(Ruvan::RUIManager::GetUI<Ruvan::RUIBase>(Ruvan::RUIManager::UINameEnum::UIBagPop), nullptr);
    EXPECT_FLOAT_EQ(Ruvan::BlackCamera::SelfImage()->GetColor().a, 1.0f);
    Frames(26);
    EXPECT_FLOAT_EQ(Ruvan::BlackCamera::SelfImage()->GetColor().a, 0.0f);
    EXPECT_FALSE(IsShown(Ruvan::RUIManager::UINameEnum::UIBagPop));  // made, switched and closed
}

// A continued run places no straw decoys; until the saved run can be read it goes on in the store.
TEST_F(RunLifeTest, ContinuedRunPlacesNoDecoys) {
    // A saved run with the tower alone on the player's side.
    ASSERT_TRUE(
        engine::Files::Write(Manager::GetRunDataPath(), R"({"StoreID": 100, "FriendUnits": [10011]})"));
    Manager::Instance();
    Manager::isLoadRun() = true;
    SetUpRun();
    EXPECT_EQ(Manager::FriendList().size(), 1u);
    EXPECT_EQ(Manager::CurrentScene(), Map::NorStoreMap);
    // Cleared by the first room when it opens, so that it does not save over the file.
    EXPECT_TRUE(Manager::isLoadRun());
    EXPECT_EQ(EventNames(), std::vector<std::string>{"LOAD_RUN"});
}

// The run stays new in the first store: the run's timer and start difficulty are taken by the
// first wave, which comes 2 s after StartNextWave; a later wave comes at once.
TEST_F(RunLifeTest, FirstWaveStartsTwoSecondsLater) {
    engine::Preferences::SetInt("FlowLevel", 3);  // read when the manager is made
    SetUpRun();
    Frames(50);
    EXPECT_TRUE(Manager::IsNewRun());
    EXPECT_EQ(Manager::StartDifficulty(), 0);
    EXPECT_FLOAT_EQ(Manager::runTimer(), 0.0f);
    const float now = engine::Time::GetTime();
    Manager::StartNextWave();
    EXPECT_FALSE(Manager::IsNewRun());
    EXPECT_FLOAT_EQ(Manager::runTimer(), now);
    EXPECT_EQ(Manager::StartDifficulty(), 3);
    EXPECT_EQ(Manager::ThisWaveNum(), 1);
    EXPECT_EQ(Manager::NumWavesInLevel(), 5);  // NightL1W1 to NightL1W5
    EXPECT_TRUE(Tower()->GetObject().ActiveSelf());
    EXPECT_EQ(EventNames(), std::vector<std::string>{"RUN_START"});
    Frames(99);
    EXPECT_FALSE(Manager::isInBattle());
    Frames(2);
    EXPECT_TRUE(Manager::isInBattle());
    Manager::isInBattle() = false;
    Manager::StartNextWave();
    EXPECT_EQ(Manager::ThisWaveNum(), 2);
    EXPECT_TRUE(Manager::isInBattle());
    // Past the level's last wave: the next level, its event sent.
    Manager::ThisWaveNum() = Manager::NumWavesInLevel();
    Manager::StartNextWave();
    EXPECT_EQ(Manager::ThisLevelNum(), 2);
    EXPECT_EQ(Manager::ThisWaveNum(), 1);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"RUN_START", "BEAT_LEVEL"}));
    EXPECT_EQ(events_->events[1].properties.front(), (engine::Analytics::Property{"LEVEL_INDEX", 1}));
}

// The passes: four levels, four levels, then the one final level.
TEST_F(RunLifeTest, LevelsAndPasses) {
    SetUpRun();
    const std::pair<int, int> expected[] = {{2, 0}, {3, 0}, {4, 0}, {1, 1}, {2, 1},
                                            {3, 1}, {4, 1}, {1, 2}, {1, 3}};
    for (const auto& [level, pass] : expected) {
        Manager::NewLevel();
        EXPECT_EQ(Manager::ThisLevelNum(), level);
        EXPECT_EQ(Manager::NewGamePlusCount(), pass);
    }
    Manager::ThisLevelNum() = 1;
    Manager::NewGamePlusCount() = 2;
    Manager::DecideBattleScene();
    EXPECT_EQ(Manager::ThisScene(), Manager::SceneAttributeEnum::Final);
}

// A game over resets the run's state and leaves the saved run unless asked; the process-long
// counters stay.
TEST_F(RunLifeTest, GameOverSteps) {
    SetUpRun();
    Manager::StartNextWave();
    Manager::ThisLevelNum() = 3;
    Manager::ThisWaveNum() = 2;
    Manager::NewGamePlusCount() = 1;
    Manager::_DynamicFlowLevel() = 3;
    Manager::IsPiggyBankOpen() = true;
    Manager::IsKubiBeatInLevel() = true;
    Manager::_secretRoomChance() = 100.0f;
    Manager::KillCount() = 7;
    Manager::DamageAmount() = 9.0f;
    Manager::_FlowLevel() = 2;
    Ruvan::GoldCount::SetCoin(55);
    Ruvan::RPlayer::PassiveItemList() = {30025};
    Ruvan::RItemManager::CreateWeapon(20104, true);
    ASSERT_FALSE(Ruvan::RItemManager::allItems().empty());
    Probe(Clan::Enemy, "E");
    ASSERT_TRUE(engine::Files::Write(Manager::GetRunDataPath(), "{}"));
    Manager::GameOver(false);
    EXPECT_EQ(Manager::ThisLevelNum(), 1);
    EXPECT_EQ(Manager::ThisWaveNum(), 0);
    EXPECT_EQ(Manager::NumWavesInLevel(), 0);
    EXPECT_EQ(Manager::NewGamePlusCount(), 0);
    EXPECT_EQ(Manager::_DynamicFlowLevel(), 0);
    EXPECT_FALSE(Manager::IsPiggyBankOpen());
    EXPECT_FALSE(Manager::IsKubiBeatInLevel());
    EXPECT_FLOAT_EQ(Manager::_secretRoomChance(), 34.0f);
    EXPECT_EQ(Manager::KillCount(), 0);
    EXPECT_FLOAT_EQ(Manager::DamageAmount(), 0.0f);
    EXPECT_EQ(Manager::_FlowLevel(), 2);
    EXPECT_EQ(Ruvan::GoldCount::Coin(), 0);
    EXPECT_TRUE(Ruvan::RPlayer::PassiveItemList().empty());
    EXPECT_TRUE(Ruvan::RItemManager::allItems().empty());
    EXPECT_TRUE(Manager::EnemyList().empty());
    EXPECT_TRUE(Manager::FriendList().empty());
    // The screens' own timers stay.
    EXPECT_TRUE(std::all_of(Ruvan::RTimerManager::Timers().begin(), Ruvan::RTimerManager::Timers().end(),
                            [](const auto& timer) { return timer->keepOnClean; }));
    EXPECT_TRUE(Manager::HasRunData());
    EXPECT_FLOAT_EQ(Ruvan::BlackCamera::SelfImage()->GetColor().a, 1.0f);
    Frames(1);
    EXPECT_EQ(Manager::RPlayerObj().Get(), nullptr);
    Manager::isLoadRun() = true;
    Manager::GameOver(true);
    EXPECT_FALSE(Manager::HasRunData());
    EXPECT_FALSE(Manager::isLoadRun());
}

// The wave's mana charge: once a wave and only with an active item; a crystal always, its tutorial
// marked once.
TEST_F(RunLifeTest, ManaCharge) {
    SetUpRun();
    Ruvan::RPlayer* hero = Hero();
    hero->SetMana(0);
    Manager::ChargeMana(3, false);
    EXPECT_EQ(hero->GetMana(), 0);  // no active item
    Ruvan::RPlayer::ActiveItemList().push_back(std::make_shared<Ruvan::RActiveItem>());
    Manager::ChargeMana(3, false);
    Manager::ChargeMana(3, false);
    EXPECT_EQ(hero->GetMana(), 3);
    EXPECT_TRUE(Manager::IsChargeNeeded());
    Manager::ChargeMana(2, true);
    EXPECT_EQ(hero->GetMana(), 5);
    EXPECT_TRUE(gameEvents_->IsDone(Manager::kTutorialManaCrystal));
    Manager::ChargeMana(100, true);
    EXPECT_EQ(hero->GetMana(), hero->GetMaxMana());
    EXPECT_FALSE(Manager::IsChargeNeeded());
}

// Nothing is recorded before the player's consent.
TEST_F(RunLifeTest, NoEventBeforeConsent) {
    engine::Analytics::SetConsentCheck([] { return engine::Preferences::GetInt("privacy_state") == 1; });
    SetUpRun();
    Manager::StartNextWave();
    EXPECT_TRUE(events_->events.empty());
    engine::Preferences::SetInt("privacy_state", 1);
    Manager::NewLevel();
    EXPECT_EQ(EventNames(), std::vector<std::string>{"BEAT_LEVEL"});
}

// The physics settings of the content: the ground on "Ground" and the layers that pass through
// each other.
TEST_F(RunLifeTest, PhysicsSettingsApplied) {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
    EXPECT_EQ(world.GetSettings().groundLayer, engine::Layers::NameToLayer("Ground"));
    const int unit = engine::Layers::NameToLayer("RUnit");
    const int dead = engine::Layers::NameToLayer("RDeadUnit");
    const int pickup = engine::Layers::NameToLayer("Pickup");
    EXPECT_FALSE(world.GetLayerMatrix().Collides(unit, dead));
    EXPECT_FALSE(world.GetLayerMatrix().Collides(pickup, unit));
    EXPECT_TRUE(world.GetLayerMatrix().Collides(unit, unit));
    EXPECT_FLOAT_EQ(world.GetSettings().gravity.y, -9.81f);
}

}  // namespace
}  // namespace unit_test
