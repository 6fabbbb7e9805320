/*
 * Exercises the save layer on its own: a cached key-value file, an enum-keyed integer table and
 * the text form of date-times. The cached file lives in memory: Save changes it, Sync puts it on
 * disk, and Open or FromBytes builds one from stored text. Damage has two outcomes. Reading from a
 * path gives an empty result, logs an error and keeps the content under a .bad name, while parsing
 * bytes gives a result that tests false.
 */
#include <gtest/gtest.h>

#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "framework/save/RCachedFile.h"
#include "framework/save/RDateTime.h"
#include "framework/save/RSaveData.h"
#include "tests/support/TempFolder.h"

namespace {

using Ruvan::RCachedFile;
using Ruvan::RDateTime;
using Ruvan::RDateTimeText;

TEST(CachedFileTest, SixValueTypesSurviveAReopen) {
    testing_support::TempFolder folder;
    const auto path = folder.Path() / "Data.dat";
    // The 250 microseconds make the comparison after the reopen fail if the stored form kept whole
    // seconds or milliseconds only.
    const RDateTime when = RDateTimeText::Make(2020, 6, 1, 8, 30, 15) + std::chrono::microseconds(250);
    {
        RCachedFile file = RCachedFile::Open(path);
        file.Save("b", true);
        file.Save("i", -7);
        file.Save("l", std::int64_t{1} << 40);
        file.Save("f", 0.25f);
        file.Save("s", std::string("naïve"));
        file.Save("d", when);
        EXPECT_FALSE(engine::Files::Exists(path));  // nothing reaches the file before Sync
        ASSERT_TRUE(file.Sync());
    }
    const RCachedFile file = RCachedFile::Open(path);
    EXPECT_TRUE(file.Load("b", false));
    EXPECT_EQ(file.Load("i", 0), -7);
    // The type is spelled out because a plain 0 would ask for an int, and 1 << 40 does not fit
    // one.
    EXPECT_EQ(file.Load<std::int64_t>("l", 0), std::int64_t{1} << 40);
    EXPECT_FLOAT_EQ(file.Load("f", 0.0f), 0.25f);
    EXPECT_EQ(file.Load<std::string>("s", ""), "naïve");
    EXPECT_EQ(file.Load("d", RDateTime{}), when);
    EXPECT_EQ(file.Load("missing", 42), 42);
}

TEST(CachedFileTest, ValueOfAnotherKindGivesTheDefault) {
    engine::LogCapture log;
    RCachedFile file;
    file.Save("text", std::string("x"));
    file.Save("big", std::int64_t{1} << 40);
    file.Save("real", 1.5f);
    EXPECT_EQ(file.Load("text", 3), 3);
    EXPECT_EQ(file.Load("big", 3), 3);  // does not fit 32 bits
    EXPECT_EQ(file.Load("real", 3), 3);
    EXPECT_FALSE(file.Load("text", false));
    EXPECT_EQ(file.Load("text", RDateTime{}), RDateTime{});
    // Five loads above ask for the wrong kind, and each costs one warning; the three saves log
    // none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5);
}

TEST(CachedFileTest, BytesKeysAndDamagedFiles) {
    testing_support::TempFolder folder;
    RCachedFile file;
    // An empty store is empty text, not "{}", and Clear below brings it back to that.
    EXPECT_EQ(file.Bytes(), "");
    file.Save("a", 1);
    EXPECT_TRUE(file.KeyExists("a"));
    EXPECT_EQ(file.Bytes(), "{\"a\":1}");
    const auto copy = RCachedFile::FromBytes(file.Bytes());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Load("a", 0), 1);
    file.DeleteKey("a");
    EXPECT_FALSE(file.KeyExists("a"));
    file.Save("b", 2);
    file.Clear();
    EXPECT_EQ(file.Bytes(), "");
    // Well-formed JSON is not enough: a list at the top is refused just like text that is cut off.
    EXPECT_FALSE(RCachedFile::FromBytes("[1,2]"));
    EXPECT_FALSE(RCachedFile::FromBytes("{\"a\":"));

    // The capture starts only here, so the single error counted below belongs to opening the
    // damaged file.
    engine::LogCapture log;
    const auto path = folder.Path() / "Data.dat";
    ASSERT_TRUE(engine::Files::Write(path, "{not json"));
    const RCachedFile damaged = RCachedFile::Open(path);
    EXPECT_EQ(damaged.Bytes(), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(engine::Files::Read(folder.Path() / "Data.dat.bad").value(), "{not json");
}

TEST(SaveDataTest, IntegerTableRoundTripAndDamage) {
    testing_support::TempFolder folder;
    const auto path = folder.Path() / "NewData.dat";
    Ruvan::RSaveData data;
    data.IntDic[Ruvan::DataKeyEnum::None] = 5;
    ASSERT_TRUE(data.WriteFile(path));
    EXPECT_EQ(engine::Files::Read(path).value(), "{\"IntDic\":{\"None\":5}}");
    EXPECT_EQ(Ruvan::RSaveData::ReadFile(path).IntDic.at(Ruvan::DataKeyEnum::None), 5);
    EXPECT_TRUE(Ruvan::RSaveData::ReadFile(folder.Path() / "absent.dat").IntDic.empty());

    engine::LogCapture log;
    // Only None survives. The two other entries are dropped with two warnings between them, and
    // the rest of the table still loads.
    const auto mixed = Ruvan::RSaveData::FromJson(R"({"IntDic":{"None":1,"Gold":2,"x":"y"}})", "NewData.dat");
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->IntDic.size(), 1u);
    EXPECT_EQ(mixed->IntDic.at(Ruvan::DataKeyEnum::None), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);

    // When IntDic itself has the wrong shape, the whole file counts as damaged: empty result, one
    // error, and the file kept as .bad.
    ASSERT_TRUE(engine::Files::Write(path, "{\"IntDic\":[]}"));
    EXPECT_TRUE(Ruvan::RSaveData::ReadFile(path).IntDic.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(engine::Files::Exists(folder.Path() / "NewData.dat.bad"));
}

TEST(DateTimeTextTest, FormatAndParse) {
    // 2024 is a leap year, so 29 February is valid here; the same day in 2023 is among the refused
    // texts below.
    const RDateTime t = RDateTimeText::Make(2024, 2, 29, 23, 59, 58) + std::chrono::microseconds(123456);
    EXPECT_EQ(RDateTimeText::Format(t), "2024-02-29T23:59:58.123456");
    EXPECT_EQ(RDateTimeText::Parse("2024-02-29T23:59:58.123456"), t);
    EXPECT_EQ(RDateTimeText::Parse("2020-06-01T00:00:00"), RDateTimeText::Make(2020, 6, 1));
    // The fraction is read as a decimal part, so ".5" means 500 ms and not 5 microseconds.
    EXPECT_EQ(RDateTimeText::Parse("2020-06-01T00:00:00.5"),
              RDateTimeText::Make(2020, 6, 1) + std::chrono::milliseconds(500));
    // Each text breaks one rule: empty, a day that does not exist, a space for the T, hour 24, a
    // dot without digits, seven fraction digits, a one-digit month.
    for (const char* bad : {"", "2023-02-29T00:00:00", "2020-06-01 00:00:00", "2020-06-01T24:00:00",
                            "2020-06-01T00:00:00.", "2020-06-01T00:00:00.1234567", "2020-6-01T00:00:00"}) {
        EXPECT_FALSE(RDateTimeText::Parse(bad)) << bad;
    }
}

}  // namespace
