#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/save/RDataKey.h"
#include "framework/save/RDateTime.h"
#include "framework/timers/RTimer.h"

namespace Ruvan {

// A recurring execution whose last time survives restarts, stored as a date-time of the save store
// under executeTSKey: a cooldown of executeInterval seconds (catching up on the periods that
// passed while the game was closed), or fixed times of each day. While running it checks every
// refreshInterval seconds of real time and reports the seconds until the next execution.
class RDataTimer {
  public:
    enum class RDataTimerEnum : std::int32_t { CD = 0, SpecificEveryDay = 1 };
    enum class RefreshReturnEnum : std::int32_t { CD = 0, NextTime = 1 };

    struct RTimeData {
        std::int32_t day = 0;  // not read
        std::int32_t hours = 0;
        std::int32_t minutes = 0;
    };

    static constexpr bool DebugFlag = false;

    RDataTimer() = default;
    // The repeating frame timer calls back into this object, so it never moves.
    RDataTimer(const RDataTimer&) = delete;
    RDataTimer& operator=(const RDataTimer&) = delete;
    // Only clears its frame timer (the manager drops it at its next update), so destruction never
    // depends on the timer list still existing.
    ~RDataTimer() {
        if (_refreshTimer) _refreshTimer->Clear();
    }

    RDataTimerEnum timerType = RDataTimerEnum::CD;
    DataKeyEnum executeTSKey = DataKeyEnum::None;
    std::int32_t refreshInterval = 0;
    std::int32_t executeInterval = 0;
    std::vector<RTimeData> executeTimeList;
    RefreshReturnEnum refreshReturnType = RefreshReturnEnum::CD;
    // Given the number of due executions; true when it has executed.
    std::function<bool(int)> executeAction;
    // The seconds until the next execution, for a countdown; may be empty.
    std::function<void(int)> refreshAction;

    // A daily timer starts at once; a cooldown waits for Start.
    void Initialize(std::function<bool(int)> execute, std::function<void(int)> refresh);
    void Start();
    void Stop();
    bool IsRunning() const { return _refreshTimer != nullptr; }
    void Refresh();
    bool IsInCD() const;
    void RefreshTS();
    void RefreshTS(RDateTime date);

    // Seconds between two date-times as a 32-bit integer, to the nearest (halves to even).
    static std::int32_t ToSeconds(RDateTime from, RDateTime to);

  private:
    RDateTime StoredTime() const;
    int PeriodCount() const;
    void CDCheck();
    void SpecificEveryDayCheck();
    void SpecificEveryDayCheck(RDateTime lastBeforeNow, RDateTime firstAfterNow, bool execute);

    std::shared_ptr<RTimer> _refreshTimer;
};

}  // namespace Ruvan
