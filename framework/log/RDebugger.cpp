/*
 * Filters log messages by a main switch and a list of blocked modules, adds time, module and tag,
 * and passes the line to the engine log. The three public entry points differ just in which
 * configured level they look up before calling LogInterval. The settings live in one shared state
 * that starts switched off and is filled by Init when the game enters AssetsLoading. GetDateTime
 * expands the time format anew for each line written.
 */
#include "framework/log/RDebugger.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

// Process-long: the settings Init gives at AssetsLoading.
struct State {
    bool Switch = false;
    std::string Prefix;
    std::string DateTimeFormat;
    RDebugger::LogLevel LogNormalLevel = RDebugger::LogLevel::Normal;
    RDebugger::LogLevel LogWarningLevel = RDebugger::LogLevel::Normal;
    RDebugger::LogLevel LogErrorLevel = RDebugger::LogLevel::Normal;
    std::vector<RDebugger::LogModuleEnum> ModuleBlocker;
};
RManagerState<State> state("RDebugger");

// Fills with zeros on the left, so 7 at width 3 gives "007"; a value wider than the width is not
// cut to it.
std::string Padded(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

}  // namespace

// This and the accessors below return references into the shared state, so assigning through them
// changes the next log call.
bool& RDebugger::Switch() {
    return state->Switch;
}
std::string& RDebugger::Prefix() {
    return state->Prefix;
}
std::string& RDebugger::DateTimeFormat() {
    return state->DateTimeFormat;
}
RDebugger::LogLevel& RDebugger::LogNormalLevel() {
    return state->LogNormalLevel;
}
RDebugger::LogLevel& RDebugger::LogWarningLevel() {
    return state->LogWarningLevel;
}
RDebugger::LogLevel& RDebugger::LogErrorLevel() {
    return state->LogErrorLevel;
}
std::vector<RDebugger::LogModuleEnum>& RDebugger::ModuleBlocker() {
    return state->ModuleBlocker;
}

void RDebugger::Log(std::string_view message, LogModuleEnum module) {
    // The level is a setting, not fixed by the method: until Init has run, warnings and errors map
    // to Normal as well.
    LogInterval(message, state->LogNormalLevel, module);
}

void RDebugger::LogWarning(std::string_view message, LogModuleEnum module) {
    LogInterval(message, state->LogWarningLevel, module);
}

void RDebugger::LogError(std::string_view message, LogModuleEnum module) {
    LogInterval(message, state->LogErrorLevel, module);
}

void RDebugger::LogInterval(std::string_view message, LogLevel logLevel, LogModuleEnum module) {
    // Tested before the line is built, so a silenced message costs no formatting or clock reading.
    if (!state->Switch || std::find(state->ModuleBlocker.begin(), state->ModuleBlocker.end(), module) !=
                              state->ModuleBlocker.end())
        return;
    const std::string line =
        engine::Format("{0} {1} {2} {3}", message, GetDateTime(), EnumName(module), state->Prefix);
    switch (logLevel) {
        case LogLevel::Normal:
            engine::Log::Info(line);
            break;
        case LogLevel::Warning:
            engine::Log::Warning(line);
            break;
        case LogLevel::Error:
            engine::Log::Error(line);
            break;
    }
}

std::string RDebugger::GetDateTime() {
    using namespace std::chrono;
    // Seconds and milliseconds both come from this one reading, so they belong to the same moment.
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);

    struct Token {
        std::string_view text;
        int value;
        int width;
    };
    // Matching is case-sensitive: mm is minutes and MM the month. No token is the beginning of
    // another, so their order does not affect the result. The tm fields count years from 1900 and
    // months from 0, hence the additions.
    const Token tokens[] = {
        {"yyyy", local.tm_year + 1900, 4}, {"fff", millis, 3},      {"HH", local.tm_hour, 2},
        {"mm", local.tm_min, 2},           {"ss", local.tm_sec, 2}, {"MM", local.tm_mon + 1, 2},
        {"dd", local.tm_mday, 2},
    };
    std::string out;
    const std::string_view format = state->DateTimeFormat;
    // At 9:05:07 and 42 ms, "HH:mm:ss.fff" gives "09:05:07.042": a matched token skips its whole
    // length, and other characters are copied singly. Near the end substr returns a shorter piece,
    // which simply fails to match.
    for (std::size_t i = 0; i < format.size();) {
        bool matched = false;
        for (const Token& t : tokens) {
            if (format.substr(i, t.text.size()) == t.text) {
                out += Padded(t.value, t.width);
                i += t.text.size();
                matched = true;
                break;
            }
        }
        if (!matched) out += format[i++];
    }
    return out;
}

// Overwrites what was set through the accessors, and replaces the blocked modules rather than
// adding to them. It runs again each time AssetsLoading is entered.
void RDebugger::Init() {
    state->Switch = true;
    state->Prefix = "[stonetower]";
    state->DateTimeFormat = "HH:mm:ss.fff";
    state->LogNormalLevel = LogLevel::Normal;
    state->LogWarningLevel = LogLevel::Warning;
    state->LogErrorLevel = LogLevel::Error;
    state->ModuleBlocker = {LogModuleEnum::UI};
}

void RDebugger::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    if (status == GameStatusEnum::AssetsLoading && action == ActionStatusEnum::Enter) Init();
}

}  // namespace Ruvan
