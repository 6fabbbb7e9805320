#include <sys/stat.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/services/Analytics.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Analytics;

class AnalyticsTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::DataFolder::Set(folder_.Path());
        Analytics::Close();
    }
    void TearDown() override { Analytics::Close(); }
    std::filesystem::path Log() const { return folder_.Path() / Analytics::kLogFile; }

    testing_support::TempFolder folder_;
};

// Without consent nothing is kept, not even the id; with it every event is one JSON line with its
// properties in the order given.
TEST_F(AnalyticsTest, ConsentThenOrderedLines) {
    Analytics::Track("RUN_START", {{"FLOW_LEVEL", 1}});
    Analytics::SetConsentCheck([] { return false; });
    Analytics::Track("RUN_START", {{"FLOW_LEVEL", 1}});
    EXPECT_FALSE(engine::Files::Exists(Log()));
    EXPECT_FALSE(engine::Files::Exists(folder_.Path() / Analytics::kIdFile));

    Analytics::SetConsentCheck([] { return true; });
    Analytics::Track("FAIL_GAME", {{"FAIL_TYPE", 2}, {"LEVEL_INDEX", 104}, {"A_LAST", -3}});
    Analytics::Track("BEAT_GAME");
    std::istringstream lines(engine::Files::Read(Log()).value_or(""));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    const auto first = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(first["event"], "FAIL_GAME");
    EXPECT_EQ(first["distinct_id"], Analytics::DistinctId());
    EXPECT_EQ(first["properties"].dump(), R"({"FAIL_TYPE":2,"LEVEL_INDEX":104,"A_LAST":-3})");
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(nlohmann::json::parse(line)["event"], "BEAT_GAME");
    EXPECT_FALSE(std::getline(lines, line));
    struct stat info {};
    ASSERT_EQ(::stat(Log().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The distinct id is made once per data folder and kept; a damaged one is made again.
TEST_F(AnalyticsTest, DistinctIdIsKept) {
    const std::string id = Analytics::DistinctId();
    EXPECT_EQ(id.size(), 32u);
    Analytics::Close();
    EXPECT_EQ(Analytics::DistinctId(), id);
    ASSERT_TRUE(engine::Files::Write(folder_.Path() / Analytics::kIdFile, "not an id"));
    Analytics::Close();
    EXPECT_NE(Analytics::DistinctId(), id);
    EXPECT_EQ(Analytics::DistinctId().size(), 32u);
}

// A sink takes the events in place of the file; automatic tracking records the application's start
// and end only while on; the device tells its properties.
TEST_F(AnalyticsTest, SinkAutoTrackAndDevice) {
    auto sink = std::make_shared<engine::AnalyticsRecordingSink>();
    Analytics::SetSink(sink);
    Analytics::SetConsentCheck([] { return true; });
    Analytics::AppStarted();
    Analytics::SetAutoTrack(true);
    Analytics::AppStarted();
    Analytics::Track("LOAD_RUN", {{"LEVEL_INDEX", 1011}});
    Analytics::AppEnded();
    ASSERT_EQ(sink->events.size(), 3u);
    EXPECT_EQ(sink->events[0].name, Analytics::kAppStartEvent);
    EXPECT_EQ(sink->events[1].properties, (std::vector<Analytics::Property>{{"LEVEL_INDEX", 1011}}));
    EXPECT_EQ(sink->events[2].name, Analytics::kAppEndEvent);
    EXPECT_FALSE(engine::Files::Exists(Log()));
    Analytics::SetScreenSize(540, 960);
    const auto device = Analytics::DeviceProperties();
    EXPECT_EQ(device.at("#screen_width"), "540");
    EXPECT_EQ(device.at("#screen_height"), "960");
    EXPECT_EQ(device.at("#device_id"), Analytics::DistinctId());
    EXPECT_FALSE(device.at("#os").empty());
}

}  // namespace
