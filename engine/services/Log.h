#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's log. Texts are UTF-8. Every entry goes to standard error while the console is on
// (the default), and to each registered sink.
class Log {
  public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Standard error on or off; sinks get every entry either way. The test programs turn it off
    // unless STONETOWER_TEST_LOG is set.
    static void SetConsole(bool on);

    static std::string_view LevelName(LogLevel level);
};

// Collects every entry written while it lives; tests assert on the exact texts.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

  private:
    std::vector<LogEntry> entries_;
    int sinkId_;
};

}  // namespace engine
