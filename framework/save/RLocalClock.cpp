/*
 * Supplies the local time, from a replaceable source if one is set and otherwise from the system
 * clock. The source is looked up at each call to Now, so a new one applies from the next call.
 */
#include "framework/save/RLocalClock.h"

#include <ctime>

#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

RDateTime SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // std::tm holds no fraction, so it is split off here and added back after the time-zone
    // conversion.
    const auto whole = floor<std::chrono::seconds>(now);
    const auto fraction = duration_cast<microseconds>(now - whole);
    const std::time_t seconds = system_clock::to_time_t(whole);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local_days{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday} +
           hours{local.tm_hour} + minutes{local.tm_min} + std::chrono::seconds{local.tm_sec} + fraction;
}

// Process-long.
struct State {
    std::function<RDateTime()> source;  // empty: the system clock
};
RManagerState<State> state("RLocalClock");

}  // namespace

RDateTime RLocalClock::Now() {
    return state->source ? state->source() : SystemNow();
}

RDateTime RLocalClock::Midnight(RDateTime value) {
    // The value is already local, so cutting it to whole days gives local midnight.
    return std::chrono::floor<std::chrono::days>(value);
}

void RLocalClock::SetSource(std::function<RDateTime()> source) {
    // An empty function brings the system clock back.
    state->source = std::move(source);
}

}  // namespace Ruvan
