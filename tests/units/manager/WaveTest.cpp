/*
 * Checks how a wave of enemies is put together from level rows, adjusted by the flow level and
 * spawned over time, all through static state on Manager such as the scene, level, wave and flow
 * level. Where the result is random, a test reseeds engine::Random in a loop and collects what
 * comes out in a set, so an equality check demands that all listed outcomes occur and nothing else
 * does. Spawning tests must advance time with Runtime().RunFor before they read the enemy list.
 * Tests that spawn several times within one body call DestroyAllNPC between rounds, because units
 * and pending spawns would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "framework/data/RDataSaver.h"
#include "framework/data/RLevelEntry.h"
#include "hero/player/RPlayer.h"
#include "tests/units/manager/RegistryFixture.h"
#include "units/arena/MapBoundary.h"
#include "units/manager/LevelSaveData.h"

namespace {

using namespace unit_test;
using Ruvan::LevelSaveData;
using Ruvan::MapBoundary;
using Ruvan::RNPC;
using Scene = Ruvan::RUnitManager::SceneAttributeEnum;

// Content types: 203 a special (rank 1), 550 the capped special, 1060 a boss with its 1061.
constexpr int kBowKuchi = 201;
constexpr int kShieldKuchi = 202;
constexpr int kRedKuchi = 203;
constexpr int kCapped = 550;
constexpr int kBoss = 1060;
// The set comparisons need even the rarer outcomes to turn up within this many seeds, so a lower
// number can fail a test although the rule it checks still holds.
constexpr int kSeeds = 200;

class WaveTest : public RegistryFixture {
  protected:
    // Level 2, wave 3 keeps tests away from the first wave of level 1, where a plain Kuchi is not
    // upgraded. Flow level 0 changes no counts. The base SetUp runs first, so these values are the
    // ones that remain.
    void SetUp() override {
        RegistryFixture::SetUp();
        Manager::ThisLevelNum() = 2;
        Manager::ThisWaveNum() = 3;
        Manager::_FlowLevel() = 0;
    }

    // Gives the level table its rows. A key is the scene name, then L and the level, then W and
    // the wave, as in NightL1W2, and has to match the scene and numbers a test sets.
    static void Levels(const std::vector<Ruvan::RLevelDataData>& rows) {
        Ruvan::RDataSaver::RLevelDataDic().Fill(rows);
    }
    static Ruvan::RLevelDataData Row(std::string key, std::vector<std::string> pool1,
                                     std::vector<std::string> pool2 = {}) {
        return {std::move(key), std::move(pool1), std::move(pool2)};
    }
    // The enemies made so far, in creation order.
    static std::vector<int> Spawned() {
        // Reads the type each unit has now, so a boss that came in its stronger form shows up as
        // 1061. Handles that yield null are skipped before the type is read.
        std::vector<int> types;
        for (const auto& unit : Manager::EnemyList())
            if (unit.Get() != nullptr) types.push_back(unit.Get()->RUnitType);
        return types;
    }
    // The counts a flow adjustment gives `start` (EnemyData) and `groups`, at each seed.
    static std::set<std::vector<std::pair<int, int>>> Adjusted(int flow, std::map<int, int> start,
                                                               std::vector<std::string> groups = {}) {
        // The level stays set after the return, so code that follows in the same test has to set
        // its own if it depends on one.
        Manager::_FlowLevel() = flow;
        // EnemyData is a map, so its pairs come out sorted by type. Equal counts therefore give
        // equal vectors, and seeds with the same result fall together in the set.
        std::set<std::vector<std::pair<int, int>>> outcomes;
        for (int seed = 0; seed < kSeeds; ++seed) {
            engine::Random::Seed(seed);
            // The adjustment changes the data in place, so each seed starts from a new copy of the
            // given counts.
            LevelSaveData data;
            data.EnemyData = start;
            data.groups = groups;
            Manager::UpdateWaveDataForFlowControl(data);
            EXPECT_EQ(data.groups, groups) << "groups never change";
            outcomes.insert({data.EnemyData.begin(), data.EnemyData.end()});
        }
        return outcomes;
    }
};

TEST_F(WaveTest, WavesOfALevelStopAtTheFirstMissingKey) {
    Levels(
        {Row("NightL1W1", {"200_1_1_1"}), Row("NightL1W2", {"200_1_1_1"}), Row("NightL1W4", {"200_1_1_1"})});
    // Wave 4 has a row but wave 3 has none, so counting ends at 2 and does not reach 3. Level 2
    // has no rows at all and gives 0.
    EXPECT_EQ(Manager::GetNumOfWavesInLevel(1, "Night"), 2);
    EXPECT_EQ(Manager::GetNumOfWavesInLevel(2, "Night"), 0);
    EXPECT_STREQ(Manager::SceneAttributeName(Scene::Castle), "Castle");
    EXPECT_STREQ(Manager::SceneAttributeName(Scene::None), "None");
}

TEST_F(WaveTest, EntriesAddTheirUnitsByForm) {
    struct Case {
        const char* entry;
        // Each map is one complete EnemyData that must occur for some seed, while the groups below
        // must be the same for all seeds.
        std::set<std::map<int, int>> counts;
        std::vector<std::string> groups;
    };
    // The S form adds one unit of either listed type, and the G form stores its types as a group
    // without the last number. The plain form is type, minimum, maximum, weight: 200_2_4_10 gives
    // 2, 3 or 4 units, both ends included, and swapped bounds give the same range. A range of 0 to
    // 0 still leaves a key with count 0, whereas a blank entry or one with three fields adds no
    // key.
    const Case cases[] = {
        {"S_201_202_5", {{{kBowKuchi, 1}}, {{kShieldKuchi, 1}}}, {}},
        {"G_200_200_201_3", {{}}, {"200_200_201"}},
        {"200_2_4_10", {{{kKuchi, 2}}, {{kKuchi, 3}}, {{kKuchi, 4}}}, {}},
        {"200_0_0_10", {{{kKuchi, 0}}}, {}},
        {"200_4_2_10", {{{kKuchi, 2}}, {{kKuchi, 3}}, {{kKuchi, 4}}}, {}},
        {"   ", {{}}, {}},
        {"200_1_5", {{}}, {}},
    };
    for (const Case& c : cases) {
        std::set<std::map<int, int>> seen;
        for (int seed = 0; seed < kSeeds; ++seed) {
            engine::Random::Seed(seed);
            LevelSaveData data;
            Manager::GenerateEnemies(data, c.entry);
            seen.insert(data.EnemyData);
            EXPECT_EQ(data.groups, c.groups) << c.entry;
        }
        EXPECT_EQ(seen, c.counts) << c.entry;
    }
    // Looked up once after the loop, so this shows that some entry logged the error but not which
    // one.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, Ruvan::RLevelEntry::kInvalidConfig));
}

TEST_F(WaveTest, DrawsTakeDistinctEntriesAndAShortEntryBlocksEveryLaterOne) {
    for (int seed = 0; seed < kSeeds; ++seed) {
        engine::Random::Seed(seed);
        LevelSaveData blocked;
        // The entry 201_5 lacks fields. Three draws are asked for, yet only the 200 before it
        // arrives, and the well-formed 202 after it is not drawn on any seed.
        Manager::GenerateEnemiesFromPool(blocked, {"200_1_1_10", "201_5", "202_1_1_10"}, 3);
        EXPECT_EQ(blocked.EnemyData, (std::map<int, int>{{kKuchi, 1}}));

        // Three of four distinct entries, each drawn once; none of weight 0.
        LevelSaveData three;
        Manager::GenerateEnemiesFromPool(
            three, {"200_1_1_10", "201_1_1_1", "202_1_1_5", "203_1_1_0", "204_1_1_3"}, 3);
        // Each entry brings exactly one unit of its own type, so an entry drawn twice would show
        // here as fewer types or below as a count of 2.
        EXPECT_EQ(three.EnemyData.size(), 3u);
        EXPECT_FALSE(three.EnemyData.contains(kRedKuchi));
        for (const auto& [type, count] : three.EnemyData)
            EXPECT_EQ(count, 1);
    }
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, Ruvan::RLevelEntry::kInvalidConfig));
}

TEST_F(WaveTest, TheSecondPoolCountsOnlyWithAPositiveWeight) {
    const std::vector<std::string> pool1 = {"200_1_1_5", "201_1_1_5", "202_1_1_5", "203_1_1_5"};
    Levels({Row("FireL2W3", pool1, {"1060_1_1_0"}), Row("FireL2W4", pool1, {"1060_1_1_0", "550_1_1_4"})});
    Manager::ThisScene() = Scene::Fire;
    for (int seed = 0; seed < 50; ++seed) {
        engine::Random::Seed(seed);
        // The first two numbers are level and wave, which lead to the row FireL2W3. Its second
        // pool has a total weight of 0, so all three draws go to the first pool and the boss stays
        // out.
        LevelSaveData idle{2, 3, Scene::Fire, {}, {}};
        Manager::CreateWaveData(idle);
        EXPECT_EQ(idle.EnemyData.size(), 3u);
        EXPECT_FALSE(idle.EnemyData.contains(kBoss));

        // The wave comes from the data passed in: ThisWaveNum is still 3, but 550 stands only in
        // the row for wave 4. There the weights 0 and 4 leave 550 as the one possible draw from
        // the second pool.
        LevelSaveData extra{2, 4, Scene::Fire, {}, {}};
        Manager::CreateWaveData(extra);
        EXPECT_EQ(extra.EnemyData.size(), 3u);
        EXPECT_EQ(extra.EnemyData[kCapped], 1) << "two from the first pool and the second's one";
    }
    EXPECT_TRUE(log_.Contains("FireL2W4"));
}

TEST_F(WaveTest, TheFlowLevelAddsAndRemovesUnits) {
    using Outcomes = std::set<std::vector<std::pair<int, int>>>;
    using V = std::vector<std::pair<int, int>>;
    // 7: one more basic unit, and another with 0.4; specials +0 or +1 (7 of 8).
    EXPECT_EQ(Adjusted(7, {{kKuchi, 1}}), (Outcomes{V{{kKuchi, 2}}, V{{kKuchi, 3}}}));
    // 32 and above: 6 or 7 basic, 4 special; 550 capped at 6; a boss unchanged.
    EXPECT_EQ(Adjusted(40, {{kKuchi, 1}, {kRedKuchi, 1}, {kCapped, 1}, {kBoss, 1}}),
              (Outcomes{V{{kKuchi, 7}, {kRedKuchi, 5}, {kCapped, 5}, {kBoss, 1}},
                        V{{kKuchi, 8}, {kRedKuchi, 5}, {kCapped, 5}, {kBoss, 1}}}));
    // The 4 specials added at this level would make 8, and the cap cuts that to 6. Above, 1 + 4 =
    // 5 stays below the cap.
    EXPECT_EQ(Adjusted(32, {{kCapped, 4}}), (Outcomes{V{{kCapped, 6}}}));
    // Group members count as types of the wave; the groups stay as they are.
    EXPECT_EQ(Adjusted(5, {}, {"200_203"}), (Outcomes{V{{kKuchi, 1}}, V{{kKuchi, 1}, {kRedKuchi, 1}}}));
    // -3: one less basic unit, never below one; -10: eight less. Specials and -2..0 untouched.
    EXPECT_EQ(Adjusted(-3, {{kKuchi, 5}, {kBowKuchi, 1}, {kRedKuchi, 3}}),
              (Outcomes{V{{kKuchi, 4}, {kBowKuchi, 1}, {kRedKuchi, 3}}}));
    // Taking eight away leaves 10 - 8 = 2 of the first type. The second would fall to 5 - 8 = -3
    // and is held at 1.
    EXPECT_EQ(Adjusted(-10, {{kKuchi, 10}, {kBowKuchi, 5}}), (Outcomes{V{{kKuchi, 2}, {kBowKuchi, 1}}}));
    EXPECT_EQ(Adjusted(-2, {{kKuchi, 5}}), (Outcomes{V{{kKuchi, 5}}}));
    // Removal works only on types already in EnemyData. An increase differs: at flow 5 above, the
    // group's 200 gains an entry of its own.
    EXPECT_EQ(Adjusted(-10, {}, {"200_200"}), (Outcomes{V{}})) << "a group's basic type is not added";
}

TEST_F(WaveTest, UpgradesAndDowngradesFollowTheirMaps) {
    struct Case {
        int flow;
        int type;
        bool upgrade;
        // Holds the input type as well when the change is left to chance. At flow 34, 420 can stay
        // 420 with 51 %, but 200 is missing from its own results because 102 % leaves no chance to
        // keep it.
        std::set<int> results;
    };
    // Flow 34 upgrades at p = 102 % (always) and q = 51 %; -2 downgrades at 100 % and 50 % for the
    // last four rows; -1 at 50 %.
    const Case cases[] = {
        {34, 200, true, {203, 206}},
        {34, 201, true, {205}},
        {34, 202, true, {204}},
        {34, 300, true, {304}},
        {34, 303, true, {307}},
        {34, 420, true, {420, 440, 441}},
        {34, 460, true, {460, 461}},
        {34, 203, true, {203}},
        {34, kBoss, true, {kBoss}},
        {-2, 203, false, {200}},
        {-2, 206, false, {200}},
        {-2, 204, false, {202}},
        {-2, 205, false, {201}},
        {-2, 304, false, {300}},
        {-2, 307, false, {303}},
        {-2, 440, false, {420}},
        {-2, 441, false, {460}},
        {-2, 461, false, {460}},
        {-2, 520, false, {520, 206}},
        {-2, 521, false, {521, 204}},
        {-2, 540, false, {540, 601, 602, 603}},
        {-2, 550, false, {550, 305, 306, 307}},
        {-1, 203, false, {203, 200}},
        {-2, 200, false, {200}},
    };
    for (const Case& c : cases) {
        Manager::_FlowLevel() = c.flow;
        std::set<int> seen;
        for (int seed = 0; seed < kSeeds; ++seed) {
            engine::Random::Seed(seed);
            seen.insert(c.upgrade ? Manager::UpgradeUnitForFlowControl(c.type)
                                  : Manager::DowngradeUnitForFlowControl(c.type));
        }
        EXPECT_EQ(seen, c.results) << c.type << " at flow " << c.flow;
    }
    // The first Kuchi of the run is never upgraded.
    Manager::ThisLevelNum() = 1;
    Manager::ThisWaveNum() = 1;
    // Has to be set again, since the table's last row left the level at -2, where nothing would be
    // upgraded anyway.
    Manager::_FlowLevel() = 34;
    for (int seed = 0; seed < kSeeds; ++seed) {
        engine::Random::Seed(seed);
        EXPECT_EQ(Manager::UpgradeUnitForFlowControl(kKuchi), kKuchi);
    }
}

TEST_F(WaveTest, ABossSpawnsInItsStrongerFormInLaterPasses) {
    for (const int pass : {0, 1, 2}) {
        // Clears the boss of the previous pass, so the list compared below holds just the one made
        // in this round.
        Manager::DestroyAllNPC(false);
        Manager::NewGamePlusCount() = pass;
        Manager::CreateEnemy(kBoss, 0.1f);
        Runtime().RunFor(0.3, 0.05f);
        // The second later pass gives 1061 again, so the type goes up by one step and not by one
        // per pass.
        EXPECT_EQ(Spawned(), std::vector<int>{pass == 0 ? kBoss : kBoss + 1}) << "pass " << pass;
    }
}

TEST_F(WaveTest, ABroughtWaveStartsTheBattleAndItsFirstEnemyComesAfterATenthOfASecond) {
    // A static_cast of a null pointer stays null, so the check after it still catches a failed
    // creation.
    Ruvan::RPlayer* hero = static_cast<Ruvan::RPlayer*>(Manager::CreatePlayer());
    ASSERT_NE(hero, nullptr);
    // Minimum and maximum are equal in each entry, which fixes the total at 2 + 1 + 1 = 4 whatever
    // the random draw does.
    Levels({Row("NightL1W1", {"200_2_2_10", "201_1_1_10", "202_1_1_10"})});
    Manager::ThisScene() = Scene::Night;
    Manager::ThisLevelNum() = 1;
    Manager::ThisWaveNum() = 1;
    Manager::BringWave();
    EXPECT_TRUE(Manager::isInBattle());
    EXPECT_TRUE(hero->IsAttackFreezed());
    EXPECT_EQ(Manager::_numEnemiesToSpawn(), 4);
    EXPECT_TRUE(log_.Contains("NightL1W1"));
    EXPECT_TRUE(log_.Contains("第1关第1波"));
    // Four steps of 0.02 stop at 0.08 s, short of the first spawn at 0.1 s. Two more reach 0.12 s,
    // when the first enemy is there and the second is not. A coarser step could jump over this
    // boundary.
    Runtime().RunFor(0.08, 0.02f);
    EXPECT_TRUE(Spawned().empty());
    Runtime().RunFor(0.04, 0.02f);
    EXPECT_EQ(Spawned().size(), 1u);
    Runtime().RunFor(10.0, 0.05f);
    EXPECT_EQ(Spawned().size(), 4u);
    EXPECT_EQ(Manager::_numEnemiesToSpawn(), 0);
    EXPECT_TRUE(Manager::EnemyCreateTimers().empty()) << "fired timers leave the list";
}

TEST_F(WaveTest, TheScheduleSpawnsEveryUnitAndGroupsComeFirstWhenTheDrawIsEmpty) {
    // s = 1: the draw's range is empty, so the group (index 0) comes before the single.
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::Seed(seed);
        Manager::DestroyAllNPC(false);
        LevelSaveData data;
        data.EnemyData = {{kKuchi, 1}};
        data.groups = {"201_202"};
        Manager::CreateWave(data);
        // Counts units and not entries: two from the group plus the single one.
        EXPECT_EQ(Manager::_numEnemiesToSpawn(), 3);
        Runtime().RunFor(10.0, 0.05f);
        EXPECT_EQ(Spawned(), (std::vector<int>{kBowKuchi, kShieldKuchi, kKuchi}));
    }
    // A type of count 0 still spawns once; groups alone spawn in order.
    Manager::DestroyAllNPC(false);
    LevelSaveData zero;
    zero.EnemyData = {{kKuchi, 0}};
    Manager::CreateWave(zero);
    // This wave starts while the first still waits to spawn, and the pending numbers add up: 1 for
    // the zero count, 2 for the first group and 1 for the second make 4.
    LevelSaveData groupsOnly;
    groupsOnly.groups = {"202_201", "200"};
    Manager::CreateWave(groupsOnly);
    EXPECT_EQ(Manager::_numEnemiesToSpawn(), 4);
    Runtime().RunFor(10.0, 0.05f);
    std::vector<int> spawned = Spawned();
    EXPECT_EQ(spawned.size(), 4u);
    // One 200 comes from the entry with count 0 and the other from the group that holds a single
    // type.
    EXPECT_EQ(std::count(spawned.begin(), spawned.end(), kKuchi), 2);
}

TEST_F(WaveTest, EnemiesComeInBeyondTheFarEdgeWithinTheSides) {
    struct Case {
        int type;
        // The distance the spawn point keeps from both side edges. Type 424242 is expected to keep
        // none.
        float radius;
    };
    for (const Case c : {Case{kKuchi, 0.45f}, Case{kBoss, 1.0f}, Case{424242, 0.0f}}) {
        // The limits start the wrong way round, so the first position drawn replaces both.
        float lo = 100.0f, hi = -100.0f;
        for (int seed = 0; seed < kSeeds; ++seed) {
            engine::Random::Seed(seed);
            const Vector3 at = Manager::RandomEnemySpawnPos(c.type);
            EXPECT_FLOAT_EQ(at.z, MapBoundary::MaxZ + 2.5f);
            EXPECT_FLOAT_EQ(at.y, 0.0f);
            lo = std::min(lo, at.x);
            hi = std::max(hi, at.x);
        }
        EXPECT_GE(lo, MapBoundary::MinX + c.radius - 1e-4f) << c.type;
        EXPECT_LE(hi, MapBoundary::MaxX - c.radius + 1e-4f) << c.type;
        // For radius 0.45 the positions must span between 7.1 and 11.1. The lower limit makes a
        // fixed or bunched x fail, which the edge checks alone would let through.
        EXPECT_LT(hi - lo, 12.0f - 2 * c.radius + 1e-4f);
        EXPECT_GT(hi - lo, 8.0f - 2 * c.radius) << "spread across the edge";
    }
}

TEST_F(WaveTest, ThreeEnemiesOfAFirstPassWaveDropMoreCoins) {
    // Read from the unit table, so the test still holds when the configured coins change.
    const int base = Ruvan::RDataSaver::RUnitDataDic().Get(kKuchi).Coins[0];
    struct Case {
        int pass;
        int enemies;
        // How many enemies get the higher minimum: at most three, so a wave of two raises both,
        // and none in a later pass.
        int raised;
    };
    for (const Case c : {Case{0, 6, 3}, Case{0, 2, 2}, Case{1, 6, 0}}) {
        for (int seed = 0; seed < 10; ++seed) {
            engine::Random::Seed(seed);
            Manager::DestroyAllNPC(false);
            Manager::NewGamePlusCount() = c.pass;
            // The flow level of a later pass upgrades no plain Kuchi into another row here.
            Manager::_FlowLevel() = -10 * c.pass;
            LevelSaveData data;
            data.EnemyData = {{kKuchi, c.enemies}};
            // CreateWave takes the counts as given. Even at flow -10 the six enemies stay six,
            // because the reduction belongs to UpdateWaveDataForFlowControl, which is not called
            // here.
            Manager::CreateWave(data);
            Runtime().RunFor(20.0, 0.05f);
            int raised = 0;
            for (const auto& unit : Manager::EnemyList()) {
                const auto* npc = dynamic_cast<const RNPC*>(unit.Get());
                ASSERT_NE(npc, nullptr);
                // A raised enemy has a minimum exactly one above the table's value, so a larger
                // bonus would not be counted.
                raised += npc->_coinsMin == base + 1 ? 1 : 0;
            }
            EXPECT_EQ(Manager::EnemyList().size(), static_cast<std::size_t>(c.enemies));
            EXPECT_EQ(raised, c.raised) << "pass " << c.pass << ", " << c.enemies << " enemies";
        }
    }
}

TEST_F(WaveTest, RemovingAllUnitsCancelsTheWavesSpawns) {
    Levels({Row("NightL1W2", {"200_3_3_10"})});
    Manager::ThisScene() = Scene::Night;
    Manager::ThisLevelNum() = 1;
    Manager::ThisWaveNum() = 2;
    Manager::BringWave();
    // Proves that spawns were waiting before the removal. Without it, the empty list at the end
    // could also come from a wave that scheduled nothing.
    EXPECT_FALSE(Manager::EnemyCreateTimers().empty());
    Manager::DestroyAllNPC(false);
    Runtime().RunFor(10.0, 0.05f);
    EXPECT_TRUE(Spawned().empty());
    // The pending number must return to 0 although none of the three units appeared, so cancelling
    // has to reset it as well as drop the timers.
    EXPECT_EQ(Manager::_numEnemiesToSpawn(), 0);
}

TEST_F(WaveTest, ALevelKeyTheTableLacksGivesAnEmptyWave) {
    Manager::ThisScene() = Scene::Cyber;
    Manager::ThisLevelNum() = 1;
    Manager::ThisWaveNum() = 1;
    Manager::BringWave();
    // The error names the key that was looked up, built from the scene, level and wave set above.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "CyberL1W1"));
    // The battle starts even with nothing to spawn, so being in battle does not imply that enemies
    // are on their way.
    EXPECT_TRUE(Manager::isInBattle());
    EXPECT_EQ(Manager::_numEnemiesToSpawn(), 0);
    Runtime().RunFor(2.0, 0.05f);
    EXPECT_TRUE(Spawned().empty());
}

}  // namespace
