/*
 * Turns the time elapsed since a timestamp into callback firings. Update checks that the timer can
 * still run, counts the whole intervals passed, fires that often and restamps. Clear empties the
 * callbacks, which ends a firing loop in progress and makes a later Update return false.
 */
#include "framework/timers/RTimer.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "framework/utils/TypeName.h"

namespace Ruvan {

RTimer::RTimer(std::int64_t id, float interval, Callback callback, CallbackWithObj callbackWithObj,
               std::any callbackObj, int time, bool ignoreTS, bool outputStackTrack,
               const std::source_location& createdAt)
    : id(id),
      time(time),
      interval(interval),
      ignoreTS(ignoreTS),
      callback(std::move(callback)),
      callbackWithObj(std::move(callbackWithObj)),
      callbackObj(std::move(callbackObj)),
      _outputStackTrack(outputStackTrack) {
    if (_outputStackTrack) {
        invokerInfoList.push_back(engine::Format("{0} ({1}:{2})", createdAt.function_name(),
                                                 createdAt.file_name(), createdAt.line()));
    }
    _timestamp = Now();
}

double RTimer::Now() const {
    return ignoreTS ? engine::Runtime::Current().GetClock().realtimeSinceStartup
                    : engine::Time::GetTimeAsDouble();
}

bool RTimer::Clear() {
    if (_clearFlag) return true;
    bindObj.Reset();
    callbackWithObj = nullptr;
    callbackObj.reset();
    callback = nullptr;
    _clearFlag = true;
    return false;
}

void RTimer::UpdateTS() {
    _timestamp = Now();
}

bool RTimer::Update() {
    // The flag is tested with the object because an unbound timer's bindObj is null too.
    if (time == 0 || (bindFlag && engine::IsNull(bindObj)) || (!callback && !callbackWithObj)) {
        Clear();
        return false;
    }
    _now = Now();
    _passDuration = _now - _timestamp;
    if (_passDuration <= interval) return true;

    // With interval 0.5 and 1.7 passed, n is 3, or 2 when only two firings are left. The upper
    // bound keeps the cast to int defined for tiny intervals.
    int n = static_cast<int>(std::min(std::floor(_passDuration / interval), 2147483647.0));
    if (time > 0) n = std::min(n, time);
    _invokeTime = n;
    try {
        // Tested before each firing, since a callback may clear this timer.
        for (int i = 0; i < n && (callback || callbackWithObj); ++i) {
            if (_outputStackTrack) OutputInvokerInfo();
            Fire();
        }
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Format("RTimer callback threw: {0}", e.what()));
        // False, for removal now, unless the callback had cleared the timer before throwing; then
        // true, and the manager drops it by its flag next update.
        return Clear();
    } catch (...) {
        engine::Log::Error("RTimer callback threw an unknown exception");
        return Clear();
    }
    // The part of an interval left over is dropped, not carried into the next count.
    UpdateTS();
    // A count reaching 0 still returns true; the next Update clears the timer.
    if (time > 0) time -= n;
    return true;
}

void RTimer::Fire() {
    // A copy, so a callback that clears its own timer does not destroy itself while it runs.
    if (callbackWithObj) {
        const CallbackWithObj call = callbackWithObj;
        const std::any argument = callbackObj;
        call(argument);
    } else {
        const Callback call = callback;
        call();
    }
}

void RTimer::OutputInvokerInfo() const {
    const auto& target = callbackWithObj ? callbackWithObj.target_type() : callback.target_type();
    engine::Log::Info(TypeName(target));
    for (const std::string& line : invokerInfoList)
        engine::Log::Info(line);
    engine::Log::Info("");
}

}  // namespace Ruvan
