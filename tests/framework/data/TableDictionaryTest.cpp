/*
 * Fills table dictionaries with rows built in memory and checks which rows are kept, in what
 * order, and how the lookups treat an unknown key. Fill drops rows with unusable keys silently,
 * refuses repeated keys with a logged error and replaces whatever an earlier Fill stored. A last
 * test covers the hexadecimal flag text of the unit table. Most tests hold a log capture, since
 * being silent or not is part of the expected behaviour.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/services/Log.h"
#include "framework/data/RGameEventDataData.h"
#include "framework/data/RLevelDataData.h"
#include "framework/data/RTableDictionary.h"
#include "framework/data/RUnitDataData.h"

namespace {

using Ruvan::RGameEventDataData;
using Ruvan::RTableDictionary;

RGameEventDataData Event(int id, std::string name = {}) {
    RGameEventDataData row;
    row.EventID = id;
    row.EventName = std::move(name);
    return row;
}

// Zero and negative keys mark rows that are not meant to be stored, so leaving them out logs
// nothing. The remaining rows iterate as given, 20100 before 10000.
TEST(TableDictionaryTest, KeysAtOrBelowZeroAreLeftOutAndTableOrderIsKept) {
    engine::LogCapture log;
    RTableDictionary<RGameEventDataData> events("RGameEventData");
    events.Fill({Event(20100), Event(0), Event(10000), Event(-5), Event(10001)});
    EXPECT_EQ(events.size(), 3u);
    EXPECT_FALSE(events.ContainsKey(0));
    EXPECT_FALSE(events.ContainsKey(-5));
    std::vector<int> order;
    for (const auto& row : events)
        order.push_back(row.EventID);
    EXPECT_EQ(order, (std::vector<int>{20100, 10000, 10001}));
    EXPECT_TRUE(log.Entries().empty());
}

// For text keys the empty string plays the part that zero and below play for numbers.
TEST(TableDictionaryTest, EmptyLevelKeyIsLeftOut) {
    RTableDictionary<Ruvan::RLevelDataData> levels("RLevelData");
    Ruvan::RLevelDataData unnamed, first;
    first.LevelAndWave = "NightL1W1";
    levels.Fill({unnamed, first});
    EXPECT_EQ(levels.size(), 1u);
    EXPECT_TRUE(levels.ContainsKey("NightL1W1"));
    EXPECT_FALSE(levels.ContainsKey(""));
}

// These rows come from no file, and the message still counts a header as row 1: the third row
// given is reported as row 4.
TEST(TableDictionaryTest, SecondRowWithAKeyIsRefusedAndTheFirstKept) {
    engine::LogCapture log;
    RTableDictionary<RGameEventDataData> events("RGameEventData");
    events.Fill({Event(10000, "first"), Event(10001), Event(10000, "second")});
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(events.Get(10000).EventName, "first");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "RGameEventData: row 4 holds the key 10000 again; the row is left out"));
}

// Three lookups with different answers to a missing key: Get throws, TryGet returns null without a
// word, and Find returns null and logs a warning that starts with the caller's text. The log has
// to be checked as empty before Find is called.
TEST(TableDictionaryTest, DirectAndCheckedLookups) {
    engine::LogCapture log;
    RTableDictionary<RGameEventDataData> events("RGameEventData");
    events.Fill({Event(10000)});
    EXPECT_EQ(events.Get(10000).EventID, 10000);
    EXPECT_THROW(events.Get(12345), std::out_of_range);
    EXPECT_EQ(events.TryGet(12345), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(events.Find(12345, "/last_run.dat"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "/last_run.dat: RGameEventData has no row with the key 12345; skipped"));
    // Equal addresses show that both lookups lead to the same stored row and not to copies.
    EXPECT_EQ(events.Find(10000, "/last_run.dat"), &events.Get(10000));
}

TEST(TableDictionaryTest, RefillReplacesTheRows) {
    RTableDictionary<RGameEventDataData> events("RGameEventData");
    events.Fill({Event(1), Event(2)});
    events.Fill({Event(3)});
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(events.ContainsKey(1));
}

// Digits may be in either case and spaces around them are ignored; blank text is a valid 0. A "0x"
// prefix, a sign or an inner space is refused, and so is "100000000", which is one more than 32
// bits can hold. Refused text yields the value 0.
TEST(UnitFlagTest, HexadecimalText) {
    struct Case {
        const char* text;
        std::uint32_t value;
        bool valid;
    };
    const Case cases[] = {
        {"1002", 0x1002, true}, {"a0F", 0xa0f, true},     {"  200 ", 0x200, true}, {"", 0, true},
        {"   ", 0, true},       {"10000", 0x10000, true}, {"0x10", 0, false},      {"12g", 0, false},
        {"-1", 0, false},       {"1 2", 0, false},        {"100000000", 0, false},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(Ruvan::RUnitDataData::ParseUnitFlag(c.text), c.value) << c.text;
        EXPECT_EQ(Ruvan::RUnitDataData::IsValidUnitFlag(c.text), c.valid) << c.text;
        // The capture is new for each case and spans both calls, which together log one warning
        // for bad text.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.valid ? 0 : 1) << c.text;
    }
}

}  // namespace
