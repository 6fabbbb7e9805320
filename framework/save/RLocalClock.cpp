#include "framework/save/RLocalClock.h"

#include <ctime>

namespace Ruvan {
namespace {

RDateTime SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto whole = floor<std::chrono::seconds>(now);
    const auto fraction = duration_cast<microseconds>(now - whole);
    const std::time_t seconds = system_clock::to_time_t(whole);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local_days{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday} +
           hours{local.tm_hour} + minutes{local.tm_min} + std::chrono::seconds{local.tm_sec} + fraction;
}

}  // namespace

std::function<RDateTime()>& RLocalClock::Source() {
    static std::function<RDateTime()> source;
    return source;
}

RDateTime RLocalClock::Now() {
    const auto& source = Source();
    return source ? source() : SystemNow();
}

RDateTime RLocalClock::Midnight(RDateTime value) {
    return std::chrono::floor<std::chrono::days>(value);
}

void RLocalClock::SetSource(std::function<RDateTime()> source) {
    Source() = std::move(source);
}

}  // namespace Ruvan
