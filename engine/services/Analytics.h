#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One event: its name and its integer properties in the order they were given, with the frame it
// was recorded in and the distinct id of the installation.
struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::int64_t>> properties;
    std::string distinctId;
    int frame = 0;
};

// Where recorded events go.
class AnalyticsSink {
  public:
    virtual ~AnalyticsSink() = default;
    virtual void Record(const AnalyticsEvent& event) = 0;
};

// Appends each event as one JSON line to a file (one write a line, so a reader only ever meets a
// torn last line, which it skips).
class AnalyticsFileSink final : public AnalyticsSink {
  public:
    explicit AnalyticsFileSink(std::string path) : path_(std::move(path)) {}
    void Record(const AnalyticsEvent& event) override;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// Keeps the events in memory, for tests.
class AnalyticsRecordingSink final : public AnalyticsSink {
  public:
    void Record(const AnalyticsEvent& event) override { events.push_back(event); }
    std::vector<AnalyticsEvent> events;
};

// The analytics service. Nothing is recorded until the consent check says yes; without a check
// set there is no consent. Events go to the file "analytics.jsonl" in the data folder unless a sink
// is set. The distinct id is made once per data folder and kept in "analytics_id".
class Analytics {
  public:
    using Property = std::pair<std::string, std::int64_t>;

    static constexpr const char* kLogFile = "analytics.jsonl";
    static constexpr const char* kIdFile = "analytics_id";
    // The events automatic tracking records when the application starts and ends.
    static constexpr const char* kAppStartEvent = "$AppStart";
    static constexpr const char* kAppEndEvent = "$AppEnd";

    // Asked before every record.
    static void SetConsentCheck(std::function<bool()> check);
    static bool HasConsent();
    // Replaces where events go; null goes back to the data folder's file.
    static void SetSink(std::shared_ptr<AnalyticsSink> sink);

    // Records the event with its properties in this order; nothing without consent.
    static void Track(const std::string& name, std::vector<Property> properties = {});

    // Automatic tracking: while on, AppStarted and AppEnded record their events.
    static void SetAutoTrack(bool on);
    static bool IsAutoTrack();
    static void AppStarted();
    static void AppEnded();

    // The installation's id: read from the data folder, or made and written there on first use.
    static const std::string& DistinctId();
    // What the device tells of itself ("#screen_width", "#screen_height", "#os", ...), by name.
    static std::map<std::string, std::string> DeviceProperties();
    static void SetScreenSize(int width, int height);

    // Back to a new process's service (no consent check, no sink, the id read again).
    static void Close();
};

}  // namespace engine
