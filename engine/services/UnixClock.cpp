/*
 * Gives the time in whole seconds from a replaceable source, or from the system clock while none
 * is set.
 */
#include "engine/services/UnixClock.h"

#include <chrono>

namespace engine {
namespace {

std::function<std::int64_t()>& Source() {
    // Starts out empty, so Now reads the system clock until SetSource is called.
    static std::function<std::int64_t()> source;
    return source;
}

}  // namespace

std::int64_t UnixClock::Now() {
    if (const auto& source = Source(); source) return source();
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since).count();
}

void UnixClock::SetSource(std::function<std::int64_t()> source) {
    Source() = std::move(source);
}

}  // namespace engine
