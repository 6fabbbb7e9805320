/*
 * Runs an action that falls due by the local clock, judged against a last-run time kept in the
 * save store. A repeating timer calls Refresh, which either counts the periods elapsed or looks at
 * the daily times around now. The stored time moves only when executeAction returns true, so a
 * refused run stays due at the next check. Until executeAction is set, Refresh does nothing.
 */
#include "framework/save/RDataTimer.h"

#include <cmath>
#include <limits>

#include "framework/data/RDataSaver.h"
#include "framework/save/RLocalClock.h"
#include "framework/timers/RTimerManager.h"

namespace Ruvan {

void RDataTimer::Initialize(std::function<bool(int)> execute, std::function<void(int)> refresh) {
    executeAction = std::move(execute);
    refreshAction = std::move(refresh);
    if (timerType == RDataTimerEnum::SpecificEveryDay) Start();
}

void RDataTimer::Start() {
    if (IsRunning()) return;
    _refreshTimer = RTimerManager::AddTimer(
        static_cast<float>(refreshInterval), [this] { Refresh(); }, nullptr, {}, -1, true);
    // Checks at once for what fell due earlier. The timer is set first because CDCheck reports its
    // countdown only while running.
    Refresh();
}

void RDataTimer::Stop() {
    if (_refreshTimer) RTimerManager::RemoveTimer(_refreshTimer);
}

void RDataTimer::Refresh() {
    if (!executeAction) return;
    if (timerType == RDataTimerEnum::CD) {
        CDCheck();
    } else {
        SpecificEveryDayCheck();
    }
}

bool RDataTimer::IsInCD() const {
    if (timerType == RDataTimerEnum::SpecificEveryDay) return false;
    return PeriodCount() == 0;
}

void RDataTimer::RefreshTS() {
    RefreshTS(RLocalClock::Now());
}

void RDataTimer::RefreshTS(RDateTime date) {
    RDataSaver::SetDateTime(executeTSKey, date);
}

std::int32_t RDataTimer::ToSeconds(RDateTime from, RDateTime to) {
    const double seconds = std::chrono::duration<double>(to - from).count();
    const double rounded = std::nearbyint(seconds);
    // Clamped before the cast, since converting a double outside the int range is undefined; a gap
    // of over 68 years reaches this limit.
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(rounded);
}

RDateTime RDataTimer::StoredTime() const {
    return RDataSaver::GetDateTime(executeTSKey);
}

int RDataTimer::PeriodCount() const {
    if (executeInterval == 0) return 0;
    const std::int32_t elapsed = ToSeconds(StoredTime(), RLocalClock::Now());
    // The lowest int32 divided by -1 does not fit an int32, so this pair is kept from the division
    // below.
    if (executeInterval == -1 && elapsed == std::numeric_limits<std::int32_t>::min()) return 0;
    return elapsed / executeInterval;
}

void RDataTimer::CDCheck() {
    const int n = PeriodCount();
    if (n > 0 && executeAction(n)) {
        // Moves on by whole periods, not to now, so the remainder still counts. With 3600 seconds,
        // a last run at 08:00 and now 10:05, n is 2 and the stored time becomes 10:00. The product
        // is widened to 64 bits so that it cannot overflow.
        RefreshTS(StoredTime() + std::chrono::seconds(static_cast<std::int64_t>(executeInterval) * n));
    }
    if (IsRunning() && refreshAction) {
        refreshAction(ToSeconds(RLocalClock::Now(), StoredTime() + std::chrono::seconds(executeInterval)));
    }
}

void RDataTimer::SpecificEveryDayCheck() {
    if (executeTimeList.empty()) return;
    using std::chrono::days;
    using std::chrono::hours;
    using std::chrono::minutes;
    const RDateTime now = RLocalClock::Now();
    const RDateTime today = RLocalClock::Midnight(now);
    RDateTime firstAfterNow = now + days(2);
    RDateTime lastBeforeNow = now;
    for (auto it = executeTimeList.rbegin(); it != executeTimeList.rend(); ++it) {
        const auto timeOfDay = hours(it->hours) + minutes(it->minutes);
        const RDateTime occurrence = today + timeOfDay;
        RDateTime next, previous;
        // At 09:00, a time of 08:00 gives today and tomorrow at 08:00, while 20:00 gives yesterday
        // and today at 20:00.
        if (now >= occurrence) {
            next = today + days(1) + timeOfDay;
            previous = occurrence;
        } else {
            next = occurrence;
            previous = occurrence - days(1);
        }
        // A run sets the stored time to now, so the other missed times no longer count as due:
        // several missed times lead to one run.
        SpecificEveryDayCheck(previous, next, true);
        if (next < firstAfterNow) {
            firstAfterNow = next;
            lastBeforeNow = previous;
        }
    }
    SpecificEveryDayCheck(lastBeforeNow, firstAfterNow, false);
}

void RDataTimer::SpecificEveryDayCheck(RDateTime lastBeforeNow, RDateTime firstAfterNow, bool execute) {
    if (execute) {
        if (StoredTime() < lastBeforeNow && executeAction(1)) RefreshTS();
        return;
    }
    if (!refreshAction) return;
    const RDateTime now = RLocalClock::Now();
    // NextTime counts from today's midnight: 20:00 today gives 72000, and 08:00 tomorrow gives
    // 115200.
    const RDateTime reference = refreshReturnType == RefreshReturnEnum::CD ? now : RLocalClock::Midnight(now);
    refreshAction(ToSeconds(reference, firstAfterNow));
}

}  // namespace Ruvan
