/*
 * Feeds CSV text to the table reader and checks the typed rows it returns or the message with
 * which it refuses. The header is compared with the expected columns first, then each row is
 * converted cell by cell, and a single bad cell makes the result null. Read sends its message to
 * the log and Parse hands it back in a string, so the tests look in different places. The last
 * test takes the same path through a bundle, with tables loaded as assets by name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/BundleDownloader.h"
#include "engine/services/Log.h"
#include "framework/data/RDataTables.h"
#include "framework/data/RTableReader.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestContent.h"

namespace {

using Ruvan::RTableReader;

// All 19 columns of the unit table in their required order. In the messages expected below this
// line is row 1, so the first data row is row 2.
const std::string kUnitHeader =
    "RUnitType,Name,RWeaponType,UnitFlag,Coins,HP,ExHP,Speed,RunSpeed,Sight,Damage,AttackRate,Weight,"
    "FireDamage,FireResistance,IceDamage,IceResistance,ElectricDamage,ElectricResistance\n";

// The text also holds what editors and spreadsheets tend to add: a byte order mark, a CRLF ending,
// a quoted cell with a comma in it and a blank last line. None of them may change the values or
// add a row.
TEST(TableReaderTest, ReadsEveryColumnInOrder) {
    const std::string csv =
        "\xEF\xBB\xBF" + kUnitHeader +
        "200,Kuchi,20200|25004, 10 ,1|3|20|1|1|10|1|2,12,0,2.5,4,8,1,1.25,30,0,-0.5,0,0,0,0.1\r\n"
        "10011,\"Stone, Tower\",0,300,0|0|0|0|0|0|0|0,80,5,0,0,6,1e1,2,100,0,0,0,0,0,0\n\n";
    const auto table = RTableReader::Read<Ruvan::RUnitData>(csv, "RUnitData.csv");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->dataArray.size(), 2u);
    const auto& kuchi = table->dataArray[0];
    EXPECT_EQ(kuchi.RUnitType, 200);
    EXPECT_EQ(kuchi.Name, "Kuchi");
    EXPECT_EQ(kuchi.RWeaponType, (std::vector<int>{20200, 25004}));
    // Text cells keep their spaces. Integer cells do not tolerate them: ' 12' is refused further
    // down.
    EXPECT_EQ(kuchi.UnitFlag, " 10 ");
    EXPECT_EQ(kuchi.Coins, (std::vector<int>{1, 3, 20, 1, 1, 10, 1, 2}));
    EXPECT_EQ(kuchi.HP, 12);
    EXPECT_FLOAT_EQ(kuchi.Speed, 2.5f);
    EXPECT_FLOAT_EQ(kuchi.AttackRate, 1.25f);
    EXPECT_FLOAT_EQ(kuchi.FireResistance, -0.5f);
    EXPECT_FLOAT_EQ(kuchi.ElectricResistance, 0.1f);
    const auto& tower = table->dataArray[1];
    EXPECT_EQ(tower.Name, "Stone, Tower");
    // The cell reads "1e1", so exponents are accepted for floating-point columns.
    EXPECT_FLOAT_EQ(tower.Damage, 10.0f);
    EXPECT_EQ(table->SheetName, "RUnitData.csv");
}

// An empty cell is an empty list here, because PreEventList has no minimum length; RWeaponType, by
// contrast, needs at least one element. A 0 inside a list is an ordinary element and stays.
TEST(TableReaderTest, EmptyArrayAndTextCells) {
    const auto table = RTableReader::Read<Ruvan::RGameEventData>(
        "EventID,EventName,PreEventList\n10000,,\n20001,Beat level 2,20000|0\n", "RGameEventData.csv");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->dataArray[0].EventName.empty());
    EXPECT_TRUE(table->dataArray[0].PreEventList.empty());
    EXPECT_EQ(table->dataArray[1].PreEventList, (std::vector<int>{20000, 0}));
}

// A bad row refuses the whole table, naming file, row and column.
TEST(TableReaderTest, BadInputNamesFileRowAndColumn) {
    // A complete valid row. Put before a bad one it moves the error to a later row, and shows that
    // earlier good rows do not rescue the table.
    const std::string good = "200,Kuchi,0,,1|3|20|1|1|10|1|2,12,0,2.5,4,8,1,1,30,0,0,0,0,0,0";
    struct Case {
        std::string body;
        std::string error;
    };
    // Each case breaks one thing. Integers allow no fraction, no space and nothing beyond the
    // range of int, as with 99999999999. The quotes around "2,5" keep it one cell, so the
    // complaint is about the number and not about the cell count. An unclosed quote is reported by
    // its line alone, without a column.
    const Case cases[] = {
        {good + "\n201,Bow,x,,1|3|20|1|1|10|1|2,12,0,2.5,4,8,1,1,30,0,0,0,0,0,0",
         "RUnitData.csv row 3, column 3 (RWeaponType): 'x' is not an integer"},
        {"200,Kuchi,0,,1|3|20|1|1|10|1|2,12,0,\"2,5\",4,8,1,1,30,0,0,0,0,0,0",
         "RUnitData.csv row 2, column 8 (Speed): '2,5' is not a number"},
        {"200,Kuchi,0,,1|3|20|1|1|10|1|2,12.0,0,2.5,4,8,1,1,30,0,0,0,0,0,0",
         "RUnitData.csv row 2, column 6 (HP): '12.0' is not an integer"},
        {"200,Kuchi,0,,1|3|20|1|1|10|1|2, 12,0,2.5,4,8,1,1,30,0,0,0,0,0,0",
         "RUnitData.csv row 2, column 6 (HP): ' 12' is not an integer"},
        {"200,Kuchi,0,,1|3|20|1|1|10|1|2,12,0,nan,4,8,1,1,30,0,0,0,0,0,0",
         "RUnitData.csv row 2, column 8 (Speed): 'nan' is not a number"},
        {"200,Kuchi,0,,1|3|20|1|1|10|1,12,0,2.5,4,8,1,1,30,0,0,0,0,0,0",
         "RUnitData.csv row 2, column 5 (Coins): 7 elements where exactly 8 are needed"},
        {"200,Kuchi,,,1|3|20|1|1|10|1|2,12,0,2.5,4,8,1,1,30,0,0,0,0,0,0",
         "RUnitData.csv row 2, column 3 (RWeaponType): 0 elements where at least 1 are needed"},
        {"200,Kuchi,1||2,,1|3|20|1|1|10|1|2,12,0,2.5,4,8,1,1,30,0,0,0,0,0,0",
         "RUnitData.csv row 2, column 3 (RWeaponType): an empty element in '1||2'"},
        {"200,Kuchi,99999999999,,1|3|20|1|1|10|1|2,12,0,2.5,4,8,1,1,30,0,0,0,0,0,0",
         "RUnitData.csv row 2, column 3 (RWeaponType): '99999999999' is not an integer"},
        {"200,Kuchi,0,,1|3|20|1|1|10|1|2,12,0,2.5", "RUnitData.csv row 2: 8 cells where 19 are expected"},
        // Rows are the file's lines, blank ones included.
        {good + "\n\n" + "201,Bow,0,,1|3|20|1|1|10|1|2,12,0,2.5,4,8,1,1,30,0,0,0,0,0,x",
         "RUnitData.csv row 4, column 19 (ElectricResistance): 'x' is not a number"},
        {"200,\"Kuchi,0", "RUnitData.csv: a quote opened on line 2 is never closed"},
    };
    // A fresh capture per case keeps an earlier message from satisfying a later check.
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(RTableReader::Read<Ruvan::RUnitData>(kUnitHeader + c.body, "RUnitData.csv"), nullptr)
            << c.body;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.body << "\n expected: " << c.error;
    }
}

// Column names are compared by position, counted from 1: the swapped header fails at column 2, the
// first that differs. Empty text has no header and is an error, unlike a header with no rows under
// it.
TEST(TableReaderTest, HeaderMustListTheColumnsInOrder) {
    std::string error;
    EXPECT_EQ(
        RTableReader::Parse<Ruvan::RItemPoolData>("RItemPoolType,RItemList,RItemPoolName\n", "P.csv", error),
        nullptr);
    EXPECT_EQ(error, "P.csv row 1, column 2: the header reads 'RItemList' where 'RItemPoolName' is expected");
    EXPECT_EQ(RTableReader::Parse<Ruvan::RItemPoolData>("", "P.csv", error), nullptr);
    EXPECT_EQ(error, "P.csv has no header row");
    // A header alone is a table without rows.
    const auto empty =
        RTableReader::Parse<Ruvan::RItemPoolData>("RItemPoolType,RItemPoolName,RItemList", "P.csv", error);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->dataArray.empty());
}

// A list column can demand an exact length. Both rows are the same except for the size cell, where
// 0.5|0.5|1.5 passes and 0.5|0.5 fails.
TEST(TableReaderTest, HitObjectSizeNeedsThreeValues) {
    const std::string header =
        "RHitObjectType,Name,prefabName,hitEffectName,radius,size,angle,colliderType,moveType,speed,duration,"
        "attackSpeed,TargetCount,TargetType,trackLevel,subItem,subItemCount\n";
    std::string error;
    const auto good = RTableReader::Parse<Ruvan::RHitObjectData>(
        header + "1,Bullet,MagicBall,magicball_hit,0.3,0.5|0.5|1.5,0,1,10,12,2,0,1,0,0,0,0", "H.csv", error);
    ASSERT_NE(good, nullptr) << error;
    EXPECT_EQ(good->dataArray[0].size, (std::vector<float>{0.5f, 0.5f, 1.5f}));
    EXPECT_EQ(
        RTableReader::Parse<Ruvan::RHitObjectData>(
            header + "1,Bullet,MagicBall,magicball_hit,0.3,0.5|0.5,0,1,10,12,2,0,1,0,0,0,0", "H.csv", error),
        nullptr);
    EXPECT_EQ(error, "H.csv row 2, column 6 (size): 2 elements where exactly 3 are needed");
}

class TableAssetTest : public testing_support::EngineFixture {};

TEST_F(TableAssetTest, TablesAreConfigurationAssetsOfABundle) {
    testing_support::TestContent content;
    content.Write("configs/RGameEventData.csv", "EventID,EventName,PreEventList\n10000,Joystick,\n");
    // The trailing separator in "20101_x|" opens a second element that is empty, which refuses the
    // table.
    content.Write("configs/RItemPoolData.csv", "RItemPoolType,RItemPoolName,RItemList\n1,Store,20101_x|\n");
    const auto bundle = engine::BundleDownloader::Current().OpenNow("configs");
    ASSERT_NE(bundle, nullptr);
    const auto events = bundle->LoadAsset<Ruvan::RGameEventData>("rgameeventdata");
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->dataArray.at(0).EventID, 10000);
    // The file row of each data row, kept beside the data: the first one stands in row 2, under
    // the header.
    EXPECT_EQ(events->sourceRows, (std::vector<int>{2}));
    // The name is given in mixed case here and in lower case above. The logged error proves that
    // the file was found and read, so the null comes from its content. The path in the message
    // includes the bundle.
    EXPECT_EQ(bundle->LoadAsset<Ruvan::RItemPoolData>("RItemPoolData"), nullptr);
    EXPECT_TRUE(log_.Contains(
        engine::LogLevel::Error,
        "configs/RItemPoolData.csv row 2, column 3 (RItemList): an empty element in '20101_x|'"));
}

}  // namespace
