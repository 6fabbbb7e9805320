/*
 * Saves a run, closes and reopens the application on the same data folder, and compares what comes
 * back. The tests fill the game's shared state or write a record by hand, call NewProcess, and
 * then read the managers again. Two things outlive that restart: the run file and the preferences,
 * where "LastScene" tells in which scene the application was left. The last test damages the file
 * instead and expects either the older good file or a new run. Pointers to the hero, tower or
 * units taken before NewProcess are stale after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/Files.h"
#include "engine/services/Preferences.h"
#include "framework/status/RGameManager.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/drops/GoldCount.h"
#include "items/model/RItemManager.h"
#include "items/stores/StoreManager.h"
#include "items/totems/TotemSlot.h"
#include "tests/units/battle/BattleFixture.h"
#include "units/manager/RunDataClass.h"
#include "units/rooms/MysticSpringMap.h"
#include "units/rooms/PlatoCircleRoom.h"

namespace unit_test {
namespace {

using Ruvan::GoldCount;
using Ruvan::RItemManager;
using Ruvan::RPlayer;
using Ruvan::StoreManager;
using Pool = RItemManager::RItemPoolTypeEnum;
using Map = Ruvan::RUnitManager::MapPrefabEnum;

// Items the tables know, unlike 777777, 888888 and 999999 further down, which are used because
// they have no row.
constexpr int kMagicWand = 20101;
constexpr int kFlameWand = 20104;
constexpr int kShortSword = 20200;
constexpr int kHagglerRing = 20700;
constexpr int kIronHeart = 30001;

// Starts every test inside a running game, so that a test can change the run and save it at once.
class SavedRunTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetUpRun();
    }
    // The application closed and started again on the same data folder, up to the run's set-up.
    void NewProcess() {
        // Closed before the runtime goes and opened again before the new one is made, so that the
        // second process reads its preferences from disk and not from memory.
        engine::Preferences::Close();
        runtime_.reset();
        ResetFramework();
        engine::Preferences::Open();
        runtime_ = std::make_unique<engine::Runtime>();
        // Named with its class on purpose: the override above would also call SetUpRun.
        BattleFixture::SetUp();
        // The run's set-up as SetUpRun makes it, keeping what it logs.
        Manager::Instance();
        // GameLoading is where the run is set up and the saved file is read; the status moves on
        // to Store only afterwards.
        Manager::GameStatusChangeHandler(Ruvan::GameStatusEnum::GameLoading, Ruvan::ActionStatusEnum::Stay);
        Ruvan::RGameManager::SetCurrStatus(Ruvan::GameStatusEnum::Store);
    }
    static std::string Saved() {
        const engine::FileRead read = engine::Files::ReadData(Manager::GetRunDataPath());
        return read.text;
    }
    // A record written by hand in place of the saved run, and the scene the application was left in.
    static void WriteRecord(const nlohmann::json& record, Map lastScene) {
        // The file and "LastScene" have to be written before NewProcess, since the restart reads
        // both. Save puts the preference on disk before they are closed.
        ASSERT_TRUE(engine::Files::Write(Manager::GetRunDataPath(), record.dump()));
        engine::Preferences::SetInt("LastScene", static_cast<int>(lastScene));
        engine::Preferences::Save();
    }
    static int Count(Manager::RUnitTypeEnum type) { return Count(static_cast<int>(type)); }
    // Counts living units of one type on the player's side; an entry whose unit is gone is passed
    // over, not read.
    static int Count(int type) {
        int n = 0;
        for (const auto& unit : Manager::FriendList())
            n += unit.Get() != nullptr && unit->RUnitType == type ? 1 : 0;
        return n;
    }
};

// Gives each part of the run a value that differs from a fresh one, so that a field left out of
// the file shows up as its default.
TEST_F(SavedRunTest, ARunContinuesInTheRoomItWasSavedIn) {
    RPlayer* hero = Hero();
    Manager::ThisLevelNum() = 2;
    Manager::ThisWaveNum() = 3;
    Manager::ThisScene() = Manager::SceneAttributeEnum::Fire;
    Manager::KillCount() = 41;
    Manager::PurchaseCount() = 3;
    GoldCount::SetCoin(57);
    hero->EquipMeleeWeapon(RItemManager::CreateWeapon(kShortSword, true));
    hero->EquipRangeWeapon(RItemManager::CreateWeapon(kFlameWand, true));
    hero->EquipEquipment(1, RItemManager::CreateWeapon(kHagglerRing, true));
    auto bagWand = RItemManager::CreateWeapon(kMagicWand, true);
    // A half survives here, while the hero's health below loses its fraction: 7.8 comes back as 7.
    bagWand->durability = 3.5f;
    hero->AddWeapon(bagWand, false);
    hero->ObtainAnItem(kIronHeart, false, false);
    hero->SetHP(7.8f);
    hero->SetMana(3);
    // The 0 in the middle is an empty pedestal. It must come back at the same place, not be
    // dropped with the heart moved up.
    const std::vector<std::int32_t> stock{kMagicWand, 0, kIronHeart};
    StoreManager::SetStoreItemList(Pool::FireStore, &stock);
    StoreManager::SetRenewCount(Pool::FireStore, 2);
    // Below full health, so that a tower simply built anew would not pass.
    Tower()->SetHP(Tower()->GetMaxHP() - 4.0f);
    const float towerHP = Tower()->GetHP();
    // Set before saving, because the record holds the room in which the run goes on.
    Manager::SetCurrentScene(Map::FireStoreMap);
    Manager::SaveRunData();
    // Taken now, as the hero is destroyed with the old process.
    const int heroMaxHP = static_cast<int>(hero->GetMaxHP());

    NewProcess();
    EXPECT_EQ(Manager::CurrentScene(), Map::FireStoreMap);
    EXPECT_EQ(Manager::ThisLevelNum(), 2);
    EXPECT_EQ(Manager::ThisWaveNum(), 3);
    EXPECT_EQ(Manager::ThisScene(), Manager::SceneAttributeEnum::Fire);
    EXPECT_EQ(Manager::KillCount(), 41);
    EXPECT_EQ(Manager::PurchaseCount(), 3);
    EXPECT_EQ(Manager::LoadRunCount(), 0);  // left in a room
    EXPECT_EQ(GoldCount::Coin(), 57);
    hero = Hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->meleeWeapon->itemType, kShortSword);
    EXPECT_EQ(hero->rangeWeapon->itemType, kFlameWand);
    // Nothing was put into slot 0, so it holds the placeholder 20100; the ring saved at index 1
    // must not slide down into it.
    EXPECT_EQ(hero->equipments[0]->itemType, 20100);
    EXPECT_EQ(hero->equipments[1]->itemType, kHagglerRing);
    // One weapon only: those in the hands are not listed in the bag as well.
    ASSERT_EQ(RPlayer::WeaponList().size(), 1u);
    EXPECT_EQ(RPlayer::WeaponList()[0]->itemType, kMagicWand);
    EXPECT_FLOAT_EQ(RPlayer::WeaponList()[0]->durability, 3.5f);
    EXPECT_EQ(RPlayer::PassiveItemList(), std::vector<std::int32_t>{kIronHeart});
    EXPECT_EQ(static_cast<int>(hero->GetMaxHP()), heroMaxHP);
    EXPECT_FLOAT_EQ(hero->GetHP(), 7.0f);  // its fraction cut off
    EXPECT_EQ(hero->GetMana(), 3);
    EXPECT_EQ(*StoreManager::GetStoreItemList(Pool::FireStore), stock);
    EXPECT_EQ(StoreManager::GetRenewCount(Pool::FireStore), 2);
    EXPECT_FLOAT_EQ(Tower()->GetHP(), towerHP);
    // The decoys came back from the file, once, seated in their slots.
    EXPECT_EQ(Count(Manager::kStrawDecoyType), 2);
    EXPECT_EQ(Count(Manager::kStoneTowerType), 1);
    EXPECT_TRUE(Manager::TotemSlots()[0].totem);
    EXPECT_TRUE(Manager::TotemSlots()[2].totem);
    // Until the first room opens, which must not write over the file before play resumes.
    EXPECT_TRUE(Manager::isLoadRun());
}

// Leaving during a battle, or with no scene noted, raises the count from 4 to 5; leaving in a
// store or another room keeps it at 4. The record names the same store each time, so the last
// scene alone decides.
TEST_F(SavedRunTest, LeavingInBattleCountsAContinuedBattle) {
    const struct {
        Map lastScene;
        int count;
    } cases[] = {{Map::NightMap, 5}, {Map::None, 5}, {Map::NorStoreMap, 4}, {Map::MysticSpringMap, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lastScene));
        WriteRecord({{"LoadRunCount", 4}, {"StoreID", 100}}, c.lastScene);
        NewProcess();
        EXPECT_EQ(Manager::LoadRunCount(), c.count);
    }
}

// One record with many bad values at once. Each is brought into range or passed over by itself,
// and the good values beside it still load.
TEST_F(SavedRunTest, WhatTheFileHoldsIsClampedOrSkipped) {
    WriteRecord(
        {
            {"StoreID", 10},
            {"LevelIndex", 1},
            {"WaveIndex", 99},
            {"HP", 0},
            {"MeleeWeapon", 20100},
            {"RangeWeapon", 20100},
            {"Equipments", {20100, 999999, kHagglerRing}},
            {"PassiveItems", {kIronHeart, 888888}},
            {"NormalStoreDiscount", 0},
            {"FireStoreDiscount", 3},
            {"NormalStoreItems", {kMagicWand, 777777}},
            {"FriendUnits", {Manager::kStoneTowerType, 424242, Manager::kStrawDecoyType}},
            {"FriendUnitHPArray", {0}},
            {"FriendUnitPosXArray", {0, 1, -2}},
            {"FriendUnitPosZArray", {5, 1, 2}},
        },
        Map::NorStoreMap);
    StoreManager::SetRenewCount(Pool::NormalStore, 6);
    NewProcess();
    EXPECT_EQ(Manager::CurrentScene(), Map::NorStoreMap);  // 10 is the record's default
    // Wave 99 is cut to the level's last wave, and health 0 is raised to 1, so that the run does
    // not continue with a dead hero.
    EXPECT_EQ(Manager::ThisWaveNum(), Manager::NumWavesInLevel());
    EXPECT_EQ(Hero()->GetHP(), 1.0f);
    EXPECT_EQ(Hero()->meleeWeapon, RItemManager::GetNoWeapon());  // 20100 is not made
    // The unknown 999999 before it is skipped without moving the ring from index 2.
    EXPECT_EQ(Hero()->equipments[2]->itemType, kHagglerRing);
    EXPECT_EQ(RPlayer::PassiveItemList(), std::vector<std::int32_t>{kIronHeart});
    // The unknown item becomes an empty pedestal, and the list of two is filled up to three.
    EXPECT_EQ(*StoreManager::GetStoreItemList(Pool::NormalStore),
              (std::vector<std::int32_t>{kMagicWand, 0, 0}));
    EXPECT_EQ(StoreManager::GetRenewCount(Pool::FireStore), 3);
    EXPECT_FLOAT_EQ(Tower()->GetHP(), Tower()->GetMaxHP());  // saved with 0: full health
    // The unknown unit between tower and decoy is left out and the decoy after it is still made.
    // The health array has one entry for three units, so a short array must not stop the loading
    // either.
    EXPECT_EQ(Count(Manager::kStrawDecoyType), 1);
    for (const char* skipped : {"item 999999 has no row", "item 888888 has no row", "item 777777 has no row",
                                "unit type 424242 has no row", "the stone tower has no health saved"})
        EXPECT_TRUE(log_.Contains(skipped)) << skipped;
}

// The third decoy carries bit 16 of unitFlag and is left out; the two from the set-up have the
// same type but not the bit, and are written.
TEST_F(SavedRunTest, FamiliarsAreNotSavedAndAnUnsetRenewCountIsNotWritten) {
    Manager::SetCurrentScene(Map::NorStoreMap);
    engine::SceneObject* familiar = Manager::CreateNPC(Clan::Player, Manager::kStrawDecoyType, {1, 0, 3});
    ASSERT_NE(familiar, nullptr);
    familiar->GetComponent<Ruvan::RUnit>()->unitFlag |= 1u << 16;
    Manager::SaveRunData();
    const nlohmann::json saved = nlohmann::json::parse(Saved());
    EXPECT_EQ(saved["FriendUnits"],
              nlohmann::json({Manager::kStoneTowerType, Manager::kStrawDecoyType, Manager::kStrawDecoyType}));
    // What was never set is still written under its key, as 0 for numbers and null for lists.
    EXPECT_EQ(saved["MisticSpringExchangedItem"], 0);
    EXPECT_TRUE(saved["ActiveItems"].is_null());
    EXPECT_EQ(saved["FireStoreDiscount"], 0);
    EXPECT_TRUE(saved["FireStoreItems"].is_null());
    EXPECT_EQ(saved["TotemSlotStates"].size(), 9u);
    // The keys in the record's order.
    const std::string text = Saved();
    // Searched in the raw text, because the parsed object sorts its keys and no longer shows the
    // order in which they were written.
    EXPECT_LT(text.find("\"NewGamePlus\""), text.find("\"LevelIndex\""));
    EXPECT_LT(text.find("\"TotemSlotStates\""), text.find("\"WallHP\""));
}

TEST_F(SavedRunTest, ADamagedFileNeverCrashesNorDestroysTheLastGoodOne) {
    Manager::ThisWaveNum() = 2;
    Manager::SetCurrentScene(Map::PlatoCircleMap);
    Manager::SaveRunData();
    const std::string good = Saved();
    // Keeps the loops below from passing on a nearly empty file: above 100 bytes there are at
    // least the cuts at 0 and 97.
    ASSERT_GT(good.size(), 100u);

    // A write cut short, at any length, leaves the good file whole.
    for (std::size_t cut = 0; cut < good.size(); cut += 97) {
        // Fails the next write only, so it is armed again in every round. The wave is 3 by then
        // and 2 in the good text, so a write that got through would be noticed.
        engine::Files::FailNextWriteAfter(cut);
        Manager::ThisWaveNum() = 3;
        Manager::SaveRunData();
        ASSERT_EQ(Saved(), good) << cut;
    }
    // Every shorter text is no record, and none crashes.
    for (std::size_t length = 0; length < good.size(); ++length) {
        // The last length tried is one character short of the whole, where just the closing brace
        // is missing.
        std::string problem;
        ASSERT_FALSE(Ruvan::RunDataClass::FromJson(std::string_view(good).substr(0, length), problem))
            << length;
    }
    // Wrong types are no record either.
    for (const char* bad :
         {R"({"HP": "ten"})", R"({"Equipments": [1, "x"]})", R"({"RunTimer": "1"})", R"({"LevelIndex": 1.5})",
          R"({"FriendUnitHPArray": {}})", "[]", "12", R"({"Coins": 4294967296})"}) {
        // "[]" and "12" are valid JSON but not objects, and 4294967296 is one more than 32 bits
        // can hold. One wrong field rejects the whole record, unlike an unknown item, which is
        // only skipped.
        std::string problem;
        EXPECT_FALSE(Ruvan::RunDataClass::FromJson(bad, problem)) << bad;
    }

    // A damaged file read back: set aside, a new run in the first store, an error in the log.
    ASSERT_TRUE(engine::Files::Write(Manager::GetRunDataPath(), good.substr(0, good.size() / 2)));
    // The preferences still name PlatoCircleMap from the save above, yet the new run has to open
    // in the first store.
    NewProcess();
    EXPECT_TRUE(log_.Contains("last_run.dat is damaged"));
    EXPECT_TRUE(engine::Files::Exists(Manager::GetRunDataPath() + ".bad"));
    EXPECT_EQ(Manager::CurrentScene(), Map::NorStoreMap);
    EXPECT_EQ(Manager::ThisWaveNum(), 0);
    EXPECT_EQ(Count(Manager::kStrawDecoyType), 2);  // a new run's decoys
}

}  // namespace
}  // namespace unit_test
