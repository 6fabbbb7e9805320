/*
 * Exercises a store of integers and texts kept in one file, from plain saving to files that are
 * damaged, cut short or no regular file. The fixture points the data folder at a temporary one and
 * opens the store before each test. A test then plays a restart with Close and Open, or closes
 * first and puts its own bytes at File() so that the next Open has to load them. Results are
 * judged by the getters, the captured log and the files left in the folder.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/services/DataFolder.h"
#include "engine/services/FileCalls.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "tests/support/TempFolder.h"

namespace {

class PreferencesTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::DataFolder::Set(folder_.Path());
        engine::Preferences::Open();
    }
    void TearDown() override { engine::Preferences::Close(); }
    std::filesystem::path File() const { return folder_.Path() / engine::Preferences::kFileName; }

    // Both members are built before SetUp and destroyed after TearDown, so the folder exists and
    // the log is captured through each Open and Close of a test.
    testing_support::TempFolder folder_;
    engine::LogCapture log_;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    engine::Preferences::SetInt("Music", 0);
    engine::Preferences::SetInt("sensitivity", -7);
    engine::Preferences::SetString("token", "天空 sky");
    ASSERT_TRUE(engine::Preferences::Save());
    engine::Preferences::Close();

    engine::Preferences::Open();
    EXPECT_TRUE(engine::Preferences::HasKey("Music"));
    // The default differs from the stored 0, so a lost value would read as 1 and be noticed.
    EXPECT_EQ(engine::Preferences::GetInt("Music", 1), 0);
    EXPECT_EQ(engine::Preferences::GetInt("sensitivity"), -7);
    EXPECT_EQ(engine::Preferences::GetString("token"), "天空 sky");
    // A key of the other kind reads as the default.
    EXPECT_EQ(engine::Preferences::GetInt("token", 9), 9);
    EXPECT_EQ(engine::Preferences::GetString("Music", "x"), "x");
    engine::Preferences::DeleteKey("Music");
    EXPECT_FALSE(engine::Preferences::HasKey("Music"));
}

TEST_F(PreferencesTest, UnsavedValuesAreLost) {
    engine::Preferences::SetInt("FlowLevel", 3);
    // Close does not save by itself; what was set since the last Save is dropped.
    engine::Preferences::Close();
    engine::Preferences::Open();
    EXPECT_FALSE(engine::Preferences::HasKey("FlowLevel"));
}

TEST_F(PreferencesTest, DamagedFileIsSetAsideAndDefaultsUsed) {
    engine::Preferences::Close();
    ASSERT_TRUE(engine::Files::Write(File(), "{\"Music\": 1, oops"));
    engine::Preferences::Open();
    EXPECT_FALSE(engine::Preferences::HasKey("Music"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "is damaged"));
    // The damaged file is kept under a new name, which leaves the old name free for the Save
    // below.
    EXPECT_TRUE(engine::Files::Exists(File().string() + ".bad"));
    EXPECT_FALSE(engine::Files::Exists(File()));
    engine::Preferences::SetInt("Music", 1);
    EXPECT_TRUE(engine::Preferences::Save());
}

TEST_F(PreferencesTest, IntegersBeyond32BitsAreSkippedLikeOtherBadValues) {
    engine::Preferences::Close();
    // max and min are the last values that fit in 32 bits; above and below lie one beyond them.
    // Merely cutting wide, which is 2 to the power 32, down to 32 bits would give a plausible 0,
    // so the range must be checked before narrowing.
    ASSERT_TRUE(
        engine::Files::Write(File(), R"({"max": 2147483647, "min": -2147483648, "u64": 18446744073709551615,
        "above": 2147483648, "wide": 4294967296, "below": -2147483649, "half": 1.5, "list": [1]})"));
    engine::Preferences::Open();
    EXPECT_EQ(engine::Preferences::GetInt("max"), 2147483647);
    EXPECT_EQ(engine::Preferences::GetInt("min"), -2147483648);
    for (const char* key : {"u64", "above", "wide", "below", "half", "list"}) {
        EXPECT_FALSE(engine::Preferences::HasKey(key)) << key;
        EXPECT_TRUE(log_.Contains(
            engine::LogLevel::Warning,
            std::string("preferences: key ") + key + " is neither a 32-bit integer nor a text; ignored"))
            << key;
    }
    // One warning for each of the six bad keys, so max and min raised none.
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 6);
}

// A named pipe in place of the file used to block the start for ever.
TEST_F(PreferencesTest, AFileThatIsNoRegularFileIsDamaged) {
    engine::Preferences::Close();
    ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
    engine::Preferences::Open();
    EXPECT_FALSE(engine::Preferences::HasKey("Music"));
    EXPECT_TRUE(
        log_.Contains(engine::LogLevel::Error, "is damaged (not a regular file); starting with defaults"));
    engine::Preferences::SetInt("Music", 1);
    EXPECT_TRUE(engine::Preferences::Save());
    // The pipe itself was moved aside under the new name, so Save could put its file in the old
    // place.
    EXPECT_TRUE(std::filesystem::is_fifo(File().string() + ".bad"));
}

TEST_F(PreferencesTest, InterruptedSaveLeavesThePreviousFileWhole) {
    engine::Preferences::SetInt("WinCount", 5);
    ASSERT_TRUE(engine::Preferences::Save());
    engine::Preferences::SetInt("WinCount", 6);
    engine::Preferences::SetString("LastScene", "a long value so the cut falls inside the text");
    // Cuts the next write off after 10 bytes. The 5 read back after reopening shows that the
    // partial bytes never replaced the earlier file.
    engine::Files::FailNextWriteAfter(10);
    EXPECT_FALSE(engine::Preferences::Save());
    engine::Preferences::Close();
    engine::Preferences::Open();
    EXPECT_EQ(engine::Preferences::GetInt("WinCount"), 5);
    EXPECT_FALSE(engine::Preferences::HasKey("LastScene"));
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
}

// A save of unchanged values writes nothing; a change, or a file gone meanwhile, writes again.
TEST_F(PreferencesTest, UnchangedValuesAreNotWrittenAgain) {
    int syncs = 0;
    engine::FileCalls calls = engine::FileCalls::System();
    // real holds a copy of the system call taken before the member is overwritten; calling through
    // calls.fsync instead would make the lambda call itself.
    calls.fsync = [&syncs, real = calls.fsync](int fd) {
        ++syncs;
        return real(fd);
    };
    engine::FileCalls::Replace(calls);
    engine::Preferences::SetInt("LastScene", 100);
    ASSERT_TRUE(engine::Preferences::Save());
    const int first = syncs;
    EXPECT_GT(first, 0);
    engine::Preferences::SetInt("LastScene", 100);
    EXPECT_TRUE(engine::Preferences::Save());
    EXPECT_EQ(syncs, first);
    engine::Preferences::SetInt("LastScene", 1);
    EXPECT_TRUE(engine::Preferences::Save());
    EXPECT_GT(syncs, first);
    std::filesystem::remove(File());
    EXPECT_TRUE(engine::Preferences::Save());
    engine::FileCalls::Restore();
    engine::Preferences::Close();
    engine::Preferences::Open();
    EXPECT_EQ(engine::Preferences::GetInt("LastScene"), 1);
}

}  // namespace
