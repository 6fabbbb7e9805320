/*
 * Tests how a pool row turns into a weighted item list for the current run, and how one id is
 * drawn from such a list. A test writes item and pool rows, sets the run's state (level, New Game
 * Plus count, bag, flow level, events), builds the list and compares weights or the total. The
 * list is built anew at each call, so a test can change the state and build again. Tables, bag and
 * counters sit behind static accessors, which is how the pool code sees what a test wrote.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/Random.h"
#include "framework/data/RDataSaver.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"
#include "tests/units/manager/RegistryFixture.h"
#include "units/events/GameEventManager.h"
#include "units/manager/RUnitManager.h"

namespace pool_test {
namespace {

using Ruvan::RItemManager;
using Pool = RItemManager::RItemPoolTypeEnum;
using Rarity = RItemManager::RItemRarityEnum;
using Items = std::vector<RItemManager::PoolItem>;

constexpr int kCommon = 1;
constexpr int kRare = 2;
constexpr int kEpic = 3;
constexpr int kLegendary = 4;

// The hero of a run with item and pool rows each test writes; the empty hand's row is kept.
class PoolTest : public unit_test::RegistryFixture {
  protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        // Copied out of the loaded table before the first Fill hands that table this fixture's own
        // list. TryGet's result is dereferenced, so the loaded data must hold the row.
        items_.push_back(*Ruvan::RDataSaver::RItemDataDic().TryGet(20100));
        ASSERT_NE(Manager::CreatePlayer(), nullptr);
        hero_ = Ruvan::RPlayer::Instance();
        Fill();
    }
    void TearDown() override {
        // The source is static and a test's lambda captures the fixture, so one left by a test
        // that stopped early would outlive it.
        engine::Random::SetIntSource(nullptr);
        RegistryFixture::TearDown();
    }

    // Adds to the rows written so far. Ids in `events` lock the item until those events are done.
    void Item(int id, int rarity, int category = 0, std::vector<int> events = {}) {
        Ruvan::RItemDataData row;
        row.RItemType = id;
        row.Name = "Item" + std::to_string(id);
        row.Rarity = rarity;
        row.ItemCategory = category;
        row.Events = std::move(events);
        items_.push_back(row);
        Fill();
    }
    // Entries are "id_weight" strings, and their order carries over to the runtime list.
    void PoolRow(int id, std::vector<std::string> entries) {
        Ruvan::RItemPoolDataData row;
        row.RItemPoolType = id;
        row.RItemList = std::move(entries);
        pools_.push_back(row);
        Fill();
    }
    void Fill() {
        Ruvan::RDataSaver::RItemDataDic().Fill(items_);
        Ruvan::RDataSaver::RItemPoolDataDic().Fill(pools_);
    }
    // The bag holds a weapon of that id.
    void Carry(int id) { Ruvan::RPlayer::WeaponList().push_back(RItemManager::CreateWeapon(id, true)); }
    static Items Runtime(Pool pool, int* total = nullptr) {
        Items items;
        const int t = RItemManager::CreateRuntimeItemPool(pool, items);
        if (total != nullptr) *total = t;
        return items;
    }
    // Tells an item that is gone (-1) from one still listed but not drawable (0). With a repeated
    // id the first entry answers.
    static int WeightOf(const Items& items, int id) {
        for (const auto& item : items)
            if (item.id == id) return item.weight;
        return -1;
    }

    std::vector<Ruvan::RItemDataData> items_;
    std::vector<Ruvan::RItemPoolDataData> pools_;
    Ruvan::RPlayer* hero_ = nullptr;
};

TEST_F(PoolTest, TheNormalStoreReadsRowOneOnLevelOneAndRowTwoLater) {
    for (const auto& [level, row] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 2}, std::pair{4, 2}}) {
        Manager::ThisLevelNum() = level;
        EXPECT_EQ(RItemManager::GetPoolID(Pool::NormalStore), row) << "level " << level;
    }
    EXPECT_EQ(RItemManager::GetPoolID(Pool::FireStore), 30);
    EXPECT_EQ(RItemManager::GetPoolID(Pool::Kubi), 20010);
}

TEST_F(PoolTest, TheWeightedDrawTakesTheFirstEntryWhoseRunningSumPassesTheRoll) {
    // The running sums are 10, 10 and 15. Roll 9 is below 10 and takes item 1; roll 10 passes
    // neither of the first two, so the zero-weight item 2 is skipped and item 3 is taken.
    const Items items = {{1, 10}, {2, 0}, {3, 5}};
    for (const auto& [roll, id] : {std::pair{0, 1}, std::pair{9, 1}, std::pair{10, 3}, std::pair{14, 3}}) {
        engine::Random::SetIntSource([roll, this](int min, int max) {
            EXPECT_EQ(min, 0);
            EXPECT_EQ(max, 15);
            return roll;
        });
        EXPECT_EQ(RItemManager::DrawFromPool(items, 15), id) << "roll " << roll;
    }
    engine::Random::SetIntSource(nullptr);
    EXPECT_EQ(RItemManager::DrawFromPool({{1, 0}, {2, 0}}, 0), 0) << "nothing to draw";
    EXPECT_EQ(RItemManager::DrawFromPool({}, 0), 0);
}

TEST_F(PoolTest, OnNewGamePlusABossPoolLosesItsRaresAndDoublesItsLegendaries) {
    Item(30201, kRare);
    Item(30202, kLegendary);
    Item(30203, kCommon);
    const std::vector<std::string> entries = {"30201_10", "30202_10", "30203_10"};
    // The same three entries go under each pool id, so differences in the result come from the
    // pool's own rules and not from its rows.
    for (int pool : {100, 39, 30})
        PoolRow(pool, entries);
    Manager::NewGamePlusCount() = 1;
    int total = 0;
    const Items boss = Runtime(Pool::ForestQueen, &total);
    EXPECT_EQ(WeightOf(boss, 30201), -1) << "removed, not kept at 0";
    EXPECT_EQ(WeightOf(boss, 30202), 20);
    EXPECT_EQ(WeightOf(boss, 30203), 10);
    EXPECT_EQ(total, 30);
    const Items exchange = Runtime(static_cast<Pool>(39));
    EXPECT_EQ(WeightOf(exchange, 30201), 10);
    EXPECT_EQ(WeightOf(exchange, 30202), 10) << "pool 39 keeps its Legendaries' weight";
    const Items store = Runtime(Pool::FireStore);
    EXPECT_EQ(WeightOf(store, 30201), 10);
    EXPECT_EQ(WeightOf(store, 30202), 20);

    Manager::NewGamePlusCount() = 0;
    EXPECT_EQ(WeightOf(Runtime(Pool::ForestQueen), 30201), 10);
}

TEST_F(PoolTest, ARingOwnedOnceKeepsATenthButTheBasicRingsNone) {
    Item(20650, kCommon, 3);
    Item(20705, kCommon, 3);
    PoolRow(30, {"20650_15", "20705_15"});
    Carry(20650);
    Carry(20705);
    Items items = Runtime(Pool::FireStore);
    EXPECT_EQ(WeightOf(items, 20650), 1) << "floor(0.1 x 15)";
    EXPECT_EQ(WeightOf(items, 20705), 0);
    // With one copy 20650 kept weight 1; a second copy takes it to 0, though it stays in the list.
    Carry(20650);
    EXPECT_EQ(WeightOf(Runtime(Pool::FireStore), 20650), 0) << "owned twice";
}

TEST_F(PoolTest, AnEpicWandWhileCarryingOneFallsByTheFlowLevel) {
    Item(20120, kEpic, 1);
    Item(20121, kEpic, 1);
    PoolRow(30, {"20120_40"});
    EXPECT_EQ(WeightOf(Runtime(Pool::FireStore), 20120), 40) << "no Epic wand carried";
    Carry(20121);
    // The carried wand is 20121 while the pool offers 20120, so it is the shared rarity and
    // category that count, not owning the same item. Of the base 40, flow 9 leaves a tenth (4),
    // flow 10 leaves 15% (6), and by 27 the full weight is back and grows no further.
    for (const auto& [flow, weight] :
         {std::pair{9, 4}, std::pair{10, 6}, std::pair{27, 40}, std::pair{40, 40}}) {
        Manager::_FlowLevel() = flow;
        EXPECT_EQ(WeightOf(Runtime(Pool::FireStore), 20120), weight) << "flow " << flow;
    }
}

TEST_F(PoolTest, ALegendaryPassiveFallsByThreeTenthsForEachOneOwned) {
    Item(30500, kLegendary);
    PoolRow(30, {"30500_100"});
    // Each pass owns one more: 100 x 0.3 = 30, then 9, then 2.7, which is cut to 2.
    for (int weight : {30, 9, 2}) {
        Ruvan::RPlayer::PassiveItemList().push_back(30500);
        EXPECT_EQ(WeightOf(Runtime(Pool::FireStore), 30500), weight);
    }
}

TEST_F(PoolTest, ALockedItemIsAbsentUntilItsEventIsDone) {
    World().CreateObject("Events")->AddComponent<Ruvan::GameEventManager>();
    Ruvan::GameEventManager::Instance()->Load();
    Item(30601, kCommon, 0, {10000});
    Item(30602, kCommon);
    PoolRow(30, {"30601_10", "30602_10"});
    // The filter works on the raw entry strings, before any weight is read, so a locked item
    // leaves the list and does not stay at 0.
    EXPECT_EQ(RItemManager::RemoveLockedItems({"30601_10", "30602_10"}),
              std::vector<std::string>{"30602_10"});
    EXPECT_EQ(WeightOf(Runtime(Pool::FireStore), 30601), -1);
    Ruvan::GameEventManager::Instance()->SetDone(10000);
    EXPECT_EQ(WeightOf(Runtime(Pool::FireStore), 30601), 10);
}

TEST_F(PoolTest, ZeroWeightsUnknownIdsAndEntriesWithoutAnUnderscoreStayAtZero) {
    Item(30701, kCommon);
    // One entry for each way to reach 0, then a good one. The repeated id is not merged, so the
    // list keeps four entries and the total is the last one's 5.
    PoolRow(30, {"30701_0", "99999_10", "30701", "30701_5"});
    int total = 0;
    const Items items = Runtime(Pool::FireStore, &total);
    const Items expected = {{30701, 0}, {99999, 0}, {30701, 0}, {30701, 5}};
    EXPECT_EQ(items, expected);
    EXPECT_EQ(total, 5);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "\"99999_10\" names an item without a row"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "\"30701\" has no underscore"));
    log_.Clear();
    Runtime(Pool::FireStore);
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Warning, "99999")) << "logged once";
}

TEST_F(PoolTest, OneLegendaryActiveItemKeepsEveryActiveItemOutUntilTheNextPass) {
    Item(10501, kLegendary);
    Item(10502, kCommon);
    PoolRow(30, {"10501_10", "10502_10"});
    Ruvan::RPlayer::ActiveItemList().push_back(RItemManager::CreateActiveItem(10501));
    Items items = Runtime(Pool::FireStore);
    EXPECT_EQ(WeightOf(items, 10501), 0);
    EXPECT_EQ(WeightOf(items, 10502), 0);
    // The next pass lifts the full block: 10 doubled is 20, and a fifth of that is 4. The Common
    // item has neither factor and returns to 10.
    Manager::NewGamePlusCount() = 1;
    items = Runtime(Pool::FireStore);
    EXPECT_EQ(WeightOf(items, 10501), 4) << "doubled, then a fifth for holding a Legendary one";
    EXPECT_EQ(WeightOf(items, 10502), 10);
}

}  // namespace
}  // namespace pool_test
