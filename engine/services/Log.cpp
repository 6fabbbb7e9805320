/*
 * Sends each entry to standard error and to the registered sinks. Info, Warning and Error all pass
 * through Write, and the sinks, the next id and the console switch live in one shared state.
 * LogCapture is itself a sink, registered for as long as it lives.
 */
#include "engine/services/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool console = true;
};

// Built on first use, so other files can log while their own statics are being initialised.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    const LogEntry entry{level, std::string(text)};
    if (state.console) {
        // A string_view need not end in a null, so each text is printed with an explicit length,
        // which printf takes as an int.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LevelName(level).size()),
                     LevelName(level).data(), static_cast<int>(text.size()), text.data());
    }
    // A copy, so a sink may add or remove sinks.
    const auto sinks = state.sinks;
    // Sinks run in the order they were added. One removed by an earlier sink still gets this
    // entry, because the loop walks the copy.
    for (const auto& [id, sink] : sinks)
        sink(entry);
}

// Ids count up from 1 and are not reused, so removing an old id twice cannot hit a newer sink.
int Log::AddSink(Sink sink) {
    LogState& state = State();
    const int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsole(bool on) {
    State().console = on;
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

// The sink holds this object's address, so the object must stay in place and unregister when
// destroyed. The entries are declared before the id, so they exist before the sink can be called.
LogCapture::LogCapture() : sinkId_(Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); })) {}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& e : entries_)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& e : entries_)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

}  // namespace engine
