/*
 * Drives the static game-status handler of the data saver through single phases and checks what it
 * loads, what it logs and when it acknowledges. Tests that need tables first write them as CSV
 * files into a bundle, list them in a manifest and open the bundle; only then is the Loading/Stay
 * phase run. Callbacks append to one list of notes, so comparing that list checks the order and
 * the number of events together. The dictionaries are static and are read after the phase has
 * returned.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/content/AssetName.h"
#include "engine/content/BundleDownloader.h"
#include "framework/assets/RAssetManager.h"
#include "framework/data/RDataSaver.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tests/support/TestContent.h"

namespace {

using Ruvan::ActionStatusEnum;
using Ruvan::GameStatusEnum;
using Ruvan::RDataSaver;

// Three tables carry a row whose key has to be dropped: hit object 0, unit -1 and a level row with
// a blank first cell. Those rows still have all their cells in valid form, because a malformed row
// would refuse the whole table instead of being skipped. Tests that need a variation copy the map
// and change single tables, so the others show that the damage stays local.
const std::map<std::string, std::string> kTables = {
    {"RHitObjectData",
     "RHitObjectType,Name,prefabName,hitEffectName,radius,size,angle,colliderType,moveType,speed,duration,"
     "attackSpeed,TargetCount,TargetType,trackLevel,subItem,subItemCount\n"
     "1,Bullet,MagicBall,MagicBallHit,0.25,0.25|0.25|0.25,0,1,10,12,1.5,0,1,0,0,0,0\n"
     "0,Unused,MagicBall,,0,0|0|0,0,1,10,1,1,0,0,0,0,0,0\n"},
    {"RUnitData",
     "RUnitType,Name,RWeaponType,UnitFlag,Coins,HP,ExHP,Speed,RunSpeed,Sight,Damage,AttackRate,Weight,"
     "FireDamage,FireResistance,IceDamage,IceResistance,ElectricDamage,ElectricResistance\n"
     "200,Kuchi,0,,1|2|10|1|1|10|1|1,6,0,2,3.5,8,1,1.2,30,0,0,0,0,0,0\n"
     "-1,Nobody,0,,0|0|0|0|0|0|0|0,1,0,0,0,0,0,0,0,0,0,0,0,0,0\n"},
    {"RItemData",
     "RItemType,Name,Events,Price,Rarity,Cooldown,ItemCategory,ItemClass,RHitObjectType,RUnitType,MaxHP,HP,"
     "ExHP,"
     "MaxMana,SpeedUps,DamageUps,FlatDamageUps,DamageMultiplier,AttackRateUps,KnockbackUps,LuckUps,FPC,APC,"
     "SPC,"
     "BPC,Spread,FireDmg,FireRst,IceDmg,IceRst,ElecDmg,ElecRst\n"
     "20101,MagicWand,,12,1,0,1,10,1,0,0,0,0,0,0,1,0,0,0,0.5,0,0,0,0,0,0,0,0,0,0,0,0\n"},
    {"RItemPoolData", "RItemPoolType,RItemPoolName,RItemList\n1,NormalStore,20101_10\n"},
    {"RLevelData", "LevelAndWave,MonsterPool1,MonsterPool2\nNightL1W1,200_2_3_10,\n,200_1_1_1,\n"},
    {"RGameEventData", "EventID,EventName,PreEventList\n20000,EventBeatLevel1,\n10000,TutorialJoystick,\n"},
};

class DataSaverListenerTest : public testing_support::FrameworkFixture {
  protected:
    // The tables of the configuration bundle, listed in the manifest as the game's are; the bundle
    // is open, as after the asset loading.
    void Bundle(const std::map<std::string, std::string>& tables) {
        // Files keep the spelling of the table name, while the manifest records the lower-case
        // asset name.
        for (const auto& [name, csv] : tables) {
            content_.Write("configs_tables/" + name + ".csv", csv);
            Ruvan::RAssetManager::RecordObjAB(engine::AssetType::Configs, "configs_tables",
                                              engine::AssetName::Lower(name));
        }
        Ruvan::RAssetManager::SetCfgFinish();
        // The manifest has to be on disk before ResetFramework(), since the records are expected
        // to come back from the file and not from memory.
        content_.WriteResource("manifest.json", Ruvan::RAssetManager::Manifest().ToJson().dump());
        ResetFramework();  // the manifest read back from the file, as the game does
        ASSERT_NE(engine::BundleDownloader::Current().OpenNow("configs_tables"), nullptr);
    }
    // Runs the listener for one phase, noting its acknowledgements.
    void Phase(GameStatusEnum status, ActionStatusEnum action) {
        // The listener lives only for this one call, so a test can run several phases without
        // noting an acknowledgement twice. It also means that the acknowledgement must arrive
        // before GameStatusChangeHandler returns. Notes hold the numeric enum values: Loading with
        // Stay gives "ack 2/1".
        auto& signal = Ruvan::Signals::Get<Ruvan::GameStatusHandleFinishSignal>();
        const auto id = engine::ListenerId::Keyed(this, 1);
        signal.AddListener(id, [this](GameStatusEnum s, ActionStatusEnum a) {
            notes_.push_back("ack " + std::to_string(int(s)) + "/" + std::to_string(int(a)));
        });
        RDataSaver::GameStatusChangeHandler(status, action);
        signal.RemoveListener(id);
    }

    testing_support::TestContent content_;
    // In order of arrival, across all callbacks of the test.
    std::vector<std::string> notes_;
};

// No bundle is prepared here: the Enter phase has to succeed and acknowledge without any tables.
TEST_F(DataSaverListenerTest, LoadingEnterOpensTheSaveStore) {
    EXPECT_FALSE(Ruvan::RSaverWrapper::IsOpen());
    Phase(GameStatusEnum::Loading, ActionStatusEnum::Enter);
    EXPECT_TRUE(Ruvan::RSaverWrapper::IsOpen());
    EXPECT_TRUE(RDataSaver::RUnitDataDic().empty());  // the tables come in the Stay phase
    EXPECT_EQ(notes_, (std::vector<std::string>{"ack 2/0"}));
}

// The table callback and the acknowledgement write to the same notes. "events 2" in first place
// therefore proves that the event dictionary was already filled when the callback ran, and that
// the acknowledgement came after it.
TEST_F(DataSaverListenerTest, LoadingStayFillsTheSixTablesThenTheEventsThenAcknowledges) {
    Bundle(kTables);
    // Key 2 keeps this listener apart from the one Phase() registers with key 1.
    RDataSaver::TablesLoadedAction().Add(engine::ListenerId::Keyed(this, 2), [this] {
        notes_.push_back("events " + std::to_string(RDataSaver::RGameEventDataDic().size()));
    });
    Phase(GameStatusEnum::Loading, ActionStatusEnum::Stay);
    EXPECT_EQ(notes_, (std::vector<std::string>{"events 2", "ack 2/1"}));
    EXPECT_EQ(RDataSaver::RHitObjectDataDic().size(), 1u);  // key 0 left out
    EXPECT_EQ(RDataSaver::RUnitDataDic().size(), 1u);       // key -1 left out
    EXPECT_EQ(RDataSaver::RUnitDataDic().Get(200).Name, "Kuchi");
    EXPECT_EQ(RDataSaver::RItemDataDic().Get(20101).Price, 12);
    EXPECT_EQ(RDataSaver::RItemPoolDataDic().Get(1).RItemList, (std::vector<std::string>{"20101_10"}));
    EXPECT_EQ(RDataSaver::RLevelDataDic().size(), 1u);  // the empty key left out
    // The file lists 20000 before 10000, so iteration follows the table and not the key value.
    EXPECT_EQ(RDataSaver::RGameEventDataDic().begin()->EventID, 20000);
    // Dropping rows by key is silent; it counts neither as an error nor as a warning.
    EXPECT_EQ(log_.Count(engine::LogLevel::Error) + log_.Count(engine::LogLevel::Warning), 0);
}

// Two different causes are covered. The erased table is in neither bundle nor manifest and logs an
// error under its lower-case name, while a table with only a header is valid and simply has no
// rows. Loading acknowledges once in spite of both.
TEST_F(DataSaverListenerTest, MissingOrEmptyTableLeavesOnlyItsOwnDictionaryEmpty) {
    auto tables = kTables;
    tables.erase("RItemData");
    tables["RLevelData"] = "LevelAndWave,MonsterPool1,MonsterPool2\n";
    Bundle(tables);
    Phase(GameStatusEnum::Loading, ActionStatusEnum::Stay);
    EXPECT_TRUE(RDataSaver::RItemDataDic().empty());
    EXPECT_TRUE(RDataSaver::RLevelDataDic().empty());
    EXPECT_EQ(RDataSaver::RHitObjectDataDic().size(), 1u);
    EXPECT_EQ(RDataSaver::RUnitDataDic().size(), 1u);
    EXPECT_EQ(RDataSaver::RItemPoolDataDic().size(), 1u);
    EXPECT_EQ(RDataSaver::RGameEventDataDic().size(), 2u);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Exception when load ritemdata, type is Configs"));
    EXPECT_EQ(notes_, (std::vector<std::string>{"ack 2/1"}));
}

// The header is row 1, so the third data row, "10000,C", is row 4 in the message. The first row
// with the key wins, and the repeated one does not stop the acknowledgement.
TEST_F(DataSaverListenerTest, RepeatedKeyIsRefusedAndLoadingGoesOn) {
    auto tables = kTables;
    tables["RGameEventData"] = "EventID,EventName,PreEventList\n10000,A,\n10001,B,\n10000,C,\n";
    Bundle(tables);
    Phase(GameStatusEnum::Loading, ActionStatusEnum::Stay);
    EXPECT_EQ(RDataSaver::RGameEventDataDic().size(), 2u);
    EXPECT_EQ(RDataSaver::RGameEventDataDic().Get(10000).EventName, "A");
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error,
                              "RGameEventData: row 4 holds the key 10000 again; the row is left out"));
    EXPECT_EQ(notes_, (std::vector<std::string>{"ack 2/1"}));
}

// Neither phase opens the save store, yet each is acknowledged once, with its own status and
// action.
TEST_F(DataSaverListenerTest, OtherPhasesOnlyAcknowledge) {
    Phase(GameStatusEnum::MainUI, ActionStatusEnum::Stay);
    Phase(GameStatusEnum::Loading, ActionStatusEnum::Exit);
    EXPECT_FALSE(Ruvan::RSaverWrapper::IsOpen());
    EXPECT_EQ(notes_, (std::vector<std::string>{"ack 3/1", "ack 2/2"}));
}

}  // namespace
