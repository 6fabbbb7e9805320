#include <gtest/gtest.h>

#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(FilesTest, WriteReadDeleteExists) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "sub" / "event_status.dat";
    EXPECT_FALSE(engine::Files::Exists(file));
    EXPECT_FALSE(engine::Files::Read(file).has_value());
    ASSERT_TRUE(engine::Files::Write(file, "{\"a\":1}"));
    EXPECT_TRUE(engine::Files::Exists(file));
    EXPECT_EQ(engine::Files::Read(file).value(), "{\"a\":1}");
    ASSERT_TRUE(engine::Files::Write(file, ""));
    EXPECT_EQ(engine::Files::Read(file).value(), "");
    EXPECT_TRUE(engine::Files::Delete(file));
    EXPECT_FALSE(engine::Files::Exists(file));
    EXPECT_FALSE(engine::Files::Delete(file));
}

TEST(FilesTest, FailedWriteKeepsTheOldContent) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "last_run.dat";
    ASSERT_TRUE(engine::Files::Write(file, "old and whole"));
    engine::Files::FailNextWriteAfter(3);
    EXPECT_FALSE(engine::Files::Write(file, "new content that never lands"));
    EXPECT_EQ(engine::Files::Read(file).value(), "old and whole");
    // The next write is not affected.
    ASSERT_TRUE(engine::Files::Write(file, "new"));
    EXPECT_EQ(engine::Files::Read(file).value(), "new");
}

TEST(DataFolderTest, DefaultFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(engine::DataFolder::Default("stonetower"), std::filesystem::path("/tmp/xdg-test/stonetower"));
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(engine::DataFolder::Default("stonetower"),
              std::filesystem::path("/home/player/.local/share/stonetower"));
    if (oldXdg) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
