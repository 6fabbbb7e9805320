/*
 * Records analytics events, gated by a consent callback, and keeps the installation's id. Track
 * asks for consent, builds the event with the id and frame number, then passes it to the set sink
 * or to a file sink in the data folder. All settings share one process-wide Service, which Close
 * resets. The id is loaded or created on first need and cached there.
 */
#include "engine/services/Analytics.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

struct Service {
    std::function<bool()> consent;
    std::shared_ptr<AnalyticsSink> sink;
    std::string distinctId;
    bool autoTrack = false;
    int screenWidth = 0;
    int screenHeight = 0;
};

Service& S() {
    static Service service;
    return service;
}

// Accepts exactly the form NewId writes, 32 hexadecimal digits, so an id file that is truncated or
// ends in a newline is refused.
bool IsIdText(const std::string& text) {
    if (text.size() != 32) return false;
    for (const char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return false;
    return true;
}

// Not from the game's seeded source: the id must differ between installations and must not shift
// the draws of a repeatable run.
std::string NewId() {
    std::random_device device;
    std::string id;
    // Eight digits and the terminating null; four rounds of eight give the 32 characters that
    // IsIdText expects.
    char hex[9];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(device()));
        id += hex;
    }
    return id;
}

}  // namespace

void AnalyticsFileSink::Record(const AnalyticsEvent& event) {
    // ordered_json keeps insertion order, where the default json type would sort the keys. A
    // repeated key keeps its first position and takes the last value.
    nlohmann::ordered_json properties = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.properties)
        properties[key] = value;
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["distinct_id"] = event.distinctId;
    line["frame"] = event.frame;
    line["properties"] = std::move(properties);
    const std::string text = line.dump() + "\n";
    // O_APPEND puts each write at the current end of the file, O_NOFOLLOW refuses a symbolic link
    // as the last path component, and mode 0600 lets only the owner read a newly created file.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Warning("analytics: cannot open " + path_ + "; event " + event.name + " not kept");
        return;
    }
    // One write a line: a line is whole in the file or, after a crash, the torn last one.
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        Log::Warning("analytics: event " + event.name + " not fully written to " + path_);
    ::close(fd);
}

void Analytics::SetConsentCheck(std::function<bool()> check) {
    S().consent = std::move(check);
}

bool Analytics::HasConsent() {
    // The first test matters because calling an empty std::function throws.
    return S().consent && S().consent();
}

void Analytics::SetSink(std::shared_ptr<AnalyticsSink> sink) {
    S().sink = std::move(sink);
}

void Analytics::Track(const std::string& name, std::vector<Property> properties) {
    // Comes before DistinctId, so a refused event does not create the id file.
    if (!HasConsent()) return;
    AnalyticsEvent event;
    event.name = name;
    event.properties = std::move(properties);
    event.distinctId = DistinctId();
    // Events can be tracked outside a runtime, for example before one starts; their frame is 0.
    event.frame = Runtime::HasCurrent() ? Time::FrameCount() : 0;
    if (S().sink) {
        S().sink->Record(event);
    } else {
        AnalyticsFileSink((DataFolder::Path() / kLogFile).string()).Record(event);
    }
}

void Analytics::SetAutoTrack(bool on) {
    S().autoTrack = on;
}

bool Analytics::IsAutoTrack() {
    return S().autoTrack;
}

void Analytics::AppStarted() {
    if (S().autoTrack) Track(kAppStartEvent);
}

void Analytics::AppEnded() {
    if (S().autoTrack) Track(kAppEndEvent);
}

// Tries the cached id, then the file, then makes a new one. The returned reference points into the
// shared Service, so Close empties the string behind it.
const std::string& Analytics::DistinctId() {
    Service& s = S();
    if (!s.distinctId.empty()) return s.distinctId;
    const auto path = DataFolder::Path() / kIdFile;
    // A missing file and one with malformed text are treated alike: a new id is made and written
    // over it.
    if (const auto text = Files::Read(path); text && IsIdText(*text)) {
        s.distinctId = *text;
        return s.distinctId;
    }
    s.distinctId = NewId();
    // If the write fails, the id still serves until Close or the end of the process.
    if (!Files::Write(path, s.distinctId)) Log::Warning("analytics: the distinct id could not be kept");
    return s.distinctId;
}

std::map<std::string, std::string> Analytics::DeviceProperties() {
    std::map<std::string, std::string> properties;
    utsname name{};
    const bool known = ::uname(&name) == 0;
    // Values the system cannot give are the word "unknown", which DevicePresets turns into no
    // value.
    properties["#os"] = known ? name.sysname : "unknown";
    properties["#os_version"] = known ? name.release : "unknown";
    properties["#model"] = known ? name.machine : "unknown";
    properties["#manufacturer"] = "unknown";
    properties["#carrier"] = "unknown";
    properties["#network_type"] = "unknown";
    properties["#device_id"] = DistinctId();
    properties["#screen_width"] = std::to_string(S().screenWidth);
    properties["#screen_height"] = std::to_string(S().screenHeight);
    return properties;
}

void Analytics::SetScreenSize(int width, int height) {
    S().screenWidth = width;
    S().screenHeight = height;
}

void Analytics::Close() {
    // Automatic tracking and the screen size also return to their defaults, off and 0 by 0.
    S() = Service{};
}

}  // namespace engine
