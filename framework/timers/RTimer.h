#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Ruvan {

// One frame timer: fires when strictly more than `interval` has passed on its clock, as many whole
// intervals as have passed (but no more than `time` firings remain), and then counts its next
// interval from that moment. Made by RTimerManager::AddTimer and advanced by its per-frame update.
class RTimer {
  public:
    using Callback = std::function<void()>;
    using CallbackWithObj = std::function<void(const std::any&)>;

    RTimer(std::int64_t id, float interval, Callback callback, CallbackWithObj callbackWithObj,
           std::any callbackObj, int time, bool ignoreTS, bool outputStackTrack,
           const std::source_location& createdAt);

    std::int64_t id;
    int time;  // firings left; -1 fires for ever
    float interval;
    // False: scaled game time. True: unscaled real time since start-up. A change takes effect at the
    // next update, which then measures from the timestamp on the other clock.
    bool ignoreTS;
    Callback callback;                // called when callbackWithObj is not set
    CallbackWithObj callbackWithObj;  // called with callbackObj
    std::any callbackObj;
    bool bindFlag = false;
    engine::Ref<engine::Object> bindObj;  // once it is destroyed the timer stops
    // A screen's own show, hide and tip timers survive RTimerManager::CleanTimerList.
    bool keepOnClean = false;
    std::vector<std::string> invokerInfoList;  // where the timer was made, when asked for

    // True when it was cleared already; otherwise clears it (dropping its callbacks and bound
    // object) and returns false. The manager removes it at its next update.
    bool Clear();
    bool GetClearFlag() const { return _clearFlag; }

    // Advances the timer and fires it when due; false when the manager should remove it.
    bool Update();
    // Restarts the interval count from the clock's current reading.
    void UpdateTS();
    void OutputInvokerInfo() const;

  private:
    double Now() const;
    void Fire();

    double _timestamp = 0.0;
    bool _clearFlag = false;
    double _now = 0.0;
    double _passDuration = 0.0;
    int _invokeTime = 0;
    bool _outputStackTrack = false;
};

}  // namespace Ruvan
