/*
 * Checks how the text of a level entry is split at underscores into unit types, limits and a
 * weight, and how waves are counted from the keys of a level table. Parsing is lenient towards bad
 * numbers and logs entries that are too short, whereas the separate content check returns a
 * message for anything irregular. Log captures tell the silent refusals from the reported ones.
 */
#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "framework/data/RLevelEntry.h"
#include "framework/data/RLevelKey.h"

namespace {

using Ruvan::RLevelEntry;
using Form = RLevelEntry::Form;

// Without a prefix the fields are unit, min, max and weight. After "S" or "G" everything up to the
// last field is a unit and the last is the weight. A group keeps repeated units, and keeps their
// text without prefix and weight.
TEST(LevelEntryTest, TheThreeForms) {
    engine::LogCapture log;
    const auto plain = RLevelEntry::Parse("200_1_3_10");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->form, Form::Plain);
    EXPECT_EQ(plain->unitTypes, (std::vector<int>{200}));
    EXPECT_EQ(plain->min, 1);
    EXPECT_EQ(plain->max, 3);
    EXPECT_EQ(plain->weight, 10);

    const auto set = RLevelEntry::Parse("S_200_201_5");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->form, Form::Set);
    EXPECT_EQ(set->unitTypes, (std::vector<int>{200, 201}));
    EXPECT_EQ(set->weight, 5);

    const auto group = RLevelEntry::Parse("G_200_200_201_5");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->form, Form::Group);
    EXPECT_EQ(group->unitTypes, (std::vector<int>{200, 200, 201}));
    EXPECT_EQ(group->groupText, "200_200_201");
    EXPECT_EQ(group->weight, 5);
    EXPECT_TRUE(log.Entries().empty());
}

// "200_1_3" has three fields where four are needed, and "S_200_5" names a single unit. Parse and
// ReadWeight each log an error, hence the count of 2.
TEST(LevelEntryTest, ShortEntriesAreRefusedAndBlankOnesIgnored) {
    engine::LogCapture log;
    EXPECT_FALSE(RLevelEntry::Parse("200_1_3"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error: Invalid level config!"));
    EXPECT_FALSE(RLevelEntry::ReadWeight("S_200_5"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    log.Clear();
    EXPECT_FALSE(RLevelEntry::Parse(""));
    EXPECT_FALSE(RLevelEntry::Parse("  "));
    EXPECT_TRUE(log.Entries().empty());
}

TEST(LevelEntryTest, FieldsThatAreNotDecimalIntegersReadAsZero) {
    const auto entry = RLevelEntry::Parse("200_x_3_heavy");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->min, 0);
    EXPECT_EQ(entry->max, 3);
    EXPECT_EQ(entry->weight, 0);
    // "1.5" reads as 0, not as 1: a partly numeric field is not cut short.
    EXPECT_EQ(RLevelEntry::ReadWeight("200_1_3_1.5"), 0);
    EXPECT_EQ(RLevelEntry::ReadWeight("200_1_3_7"), 7);
}

// An empty result means that the entry is accepted. Unlike Parse, the check refuses a non-numeric
// field, and also a surplus field, a min above max (3 and 1), a negative weight and an empty unit.
TEST(LevelEntryTest, StrictCheckForContent) {
    struct Case {
        const char* entry;
        bool ok;
    };
    const Case cases[] = {
        {"200_1_3_10", true},    {"S_200_201_5", true}, {"G_200_200_201_5", true},
        {"200_0_0_0", true},     {"200_1_3", false},    {"200_x_3_10", false},
        {"200_1_3_10_4", false}, {"200_3_1_10", false}, {"S_200_201_-1", false},
        {"G_200__201_5", false}, {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RLevelEntry::Check(c.entry).empty(), c.ok)
            << c.entry << ": " << RLevelEntry::Check(c.entry);
    }
}

TEST(LevelKeyTest, WavesAreCountedUpToTheFirstGap) {
    Ruvan::RTableDictionary<Ruvan::RLevelDataData> levels("RLevelData");
    std::vector<Ruvan::RLevelDataData> rows;
    for (const char* key : {"FireL2W1", "FireL2W2", "FireL2W4", "NightL1W1"}) {
        Ruvan::RLevelDataData row;
        row.LevelAndWave = key;
        rows.push_back(row);
    }
    levels.Fill(rows);
    EXPECT_EQ(Ruvan::RLevelKey::Make("Fire", 2, 3), "FireL2W3");
    // W1 and W2 exist and W3 does not, so the count stops at 2 and W4 is never reached.
    EXPECT_EQ(Ruvan::RLevelKey::CountWaves(levels, "Fire", 2), 2);
    EXPECT_EQ(Ruvan::RLevelKey::CountWaves(levels, "Night", 1), 1);
    EXPECT_EQ(Ruvan::RLevelKey::CountWaves(levels, "Snow", 2), 0);
}

}  // namespace
