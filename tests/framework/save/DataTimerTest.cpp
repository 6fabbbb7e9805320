/*
 * Runs data timers against two separate times: now_, the local clock that decides what is due, and
 * the runtime's steps, which decide when a running timer checks again. A check compares now with
 * the date-time stored under the timer's key, hands the action the number of executions due, and
 * reports the seconds left. If the action returns true, the stored time moves on; if it returns
 * false, it stays. Tests therefore set now_ before the check they want to observe.
 */
#include <gtest/gtest.h>

#include <optional>

#include "framework/save/RDataTimer.h"
#include "tests/framework/save/SaveStoreFixture.h"

namespace {

using Ruvan::DataKeyEnum;
using Ruvan::RDataSaver;
using Ruvan::RDataTimer;
using Ruvan::RDateTime;
using Ruvan::RDateTimeText;
using std::chrono::hours;
using std::chrono::seconds;
using Type = RDataTimer::RDataTimerEnum;
using Return = RDataTimer::RefreshReturnEnum;

// Records what the timer passes to its two callbacks, so that a test can compare the whole
// sequence of calls. The reference from Configure points into the installed configuration and is
// good only while that configuration lives.
class DataTimerTest : public testing_support::SaveStoreFixture {
  protected:
    // A configured date-time and timer under None, the last execution stored as `last`.
    RDataTimer& Configure(Type type, int executeInterval, RDateTime last,
                          std::vector<RDataTimer::RTimeData> times = {}, Return returnType = Return::CD,
                          int refreshInterval = 1) {
        // The store has to be open first, because a Save on a closed store is dropped. The last
        // execution is stored before the configuration goes in, so the configured date-time picks
        // it up.
        Ruvan::RSaverWrapper::Init();
        Ruvan::RSaverWrapper::Save("None", last);
        RDataSaver::UseDataConfig(Config([&](Ruvan::RDataConfig& c) {
            // Naming the entry is enough: the map creates it with its defaults, which makes the
            // key a configured date-time for the timer to work from.
            c.dateTimeDataDic[DataKeyEnum::None];
            RDataTimer& timer = c.dataTimerDic[DataKeyEnum::None];
            timer.timerType = type;
            timer.executeInterval = executeInterval;
            timer.executeTimeList = std::move(times);
            timer.refreshReturnType = returnType;
            timer.refreshInterval = refreshInterval;
        }));
        return *RDataSaver::GetDataTimer(DataKeyEnum::None);
    }
    // The flag is the action's answer: true accepts the execution and lets the timer store a new
    // time, false refuses it.
    void Watch(RDataTimer& timer, bool executes) {
        timer.Initialize(
            [this, executes](int count) {
                executions_.push_back(count);
                return executes;
            },
            [this](int left) { countdowns_.push_back(left); });
    }
    RDateTime Stored() const { return RDataSaver::GetDateTime(DataKeyEnum::None); }

    std::vector<int> executions_;
    std::vector<int> countdowns_;
};

// The worked cases: cooldowns catching up on whole periods, and fixed times of the day.
TEST_F(DataTimerTest, WorkedCases) {
    const RDateTime today = RDateTimeText::Make(2024, 3, 10);
    struct Case {
        const char* name;
        Type type;
        int executeInterval;
        std::vector<RDataTimer::RTimeData> times;
        Return returnType;
        RDateTime now;
        RDateTime last;
        bool executes;
        std::vector<int> executions;
        RDateTime storedAfter;  // for daily timers that executed: now
        // Seconds left as reported after the check; negative when an execution is overdue and was
        // refused.
        int countdown;
    };
    // The day before ended with an execution at 21:00, so at 09:00 only 08:00 was missed and the
    // count is 1. The next time is 20:00: Return::CD gives the 11 hours left, 39600, and
    // Return::NextTime gives its distance from midnight, 72000. At exactly 20:00 the next one is
    // 08:00 tomorrow, 12 hours away.
    const std::vector<RDataTimer::RTimeData> twice = {{0, 8, 0}, {0, 20, 0}};
    const RDateTime at9 = today + hours(9);
    // In the first case 7250 s hold two whole periods of 3600 and 50 s more. The action gets 2,
    // the stored time moves by 7200 to 50 s before now, and 3600 - 50 = 3550 s are left. If the
    // action refuses, the stored time stays and the countdown is 3600 - 7250 = -3650.
    const Case cases[] = {
        {"cooldown, two periods passed",
         Type::CD,
         3600,
         {},
         Return::CD,
         at9,
         at9 - seconds(7250),
         true,
         {2},
         at9 - seconds(50),
         3550},
        {"cooldown, action refuses",
         Type::CD,
         3600,
         {},
         Return::CD,
         at9,
         at9 - seconds(7250),
         false,
         {2},
         at9 - seconds(7250),
         3600 - 7250},
        {"cooldown, inside the period",
         Type::CD,
         3600,
         {},
         Return::CD,
         at9,
         at9 - seconds(100),
         true,
         {},
         at9 - seconds(100),
         3500},
        {"daily, missed 08:00",
         Type::SpecificEveryDay,
         0,
         twice,
         Return::CD,
         at9,
         today - hours(3),
         true,
         {1},
         at9,
         39600},
        {"daily, from midnight",
         Type::SpecificEveryDay,
         0,
         twice,
         Return::NextTime,
         at9,
         today - hours(3),
         true,
         {1},
         at9,
         72000},
        {"daily, nothing missed",
         Type::SpecificEveryDay,
         0,
         twice,
         Return::CD,
         at9,
         today + hours(8) + seconds(1),
         true,
         {},
         today + hours(8) + seconds(1),
         39600},
        {"daily, exactly 20:00 counts as passed",
         Type::SpecificEveryDay,
         0,
         twice,
         Return::CD,
         today + hours(20),
         today + hours(19),
         true,
         {1},
         today + hours(20),
         12 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture object, so the store and both records have to be emptied,
        // and the clock set, before the timer makes its first check.
        Restart();
        executions_.clear();
        countdowns_.clear();
        now_ = c.now;
        RDataTimer& timer = Configure(c.type, c.executeInterval, c.last, c.times, c.returnType);
        Watch(timer, c.executes);
        // A daily timer already starts and checks inside Initialize; a cooldown waits for Start.
        if (c.type == Type::CD) timer.Start();
        EXPECT_EQ(executions_, c.executions);
        EXPECT_EQ(Stored(), c.storedAfter);
        ASSERT_EQ(countdowns_.size(), 1u);
        EXPECT_EQ(countdowns_[0], c.countdown);
        timer.Stop();
    }
}

TEST_F(DataTimerTest, RunningTimerChecksAgainOnRealTime) {
    RDataTimer& timer = Configure(Type::CD, 60, now_);
    Watch(timer, true);
    EXPECT_FALSE(timer.IsRunning());
    // The cooldown follows from the stored time alone, so it holds for a timer that has not been
    // started.
    EXPECT_TRUE(timer.IsInCD());
    timer.Start();
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(countdowns_, (std::vector<int>{60}));
    // 61 s are one whole period and 1 s, so the stored time moves by 60 and the next countdown is
    // 59.
    now_ += seconds(61);
    Runtime().RunFor(1.2f, 0.1f);  // one more check after a second
    EXPECT_EQ(executions_, (std::vector<int>{1}));
    EXPECT_EQ(countdowns_, (std::vector<int>{60, 59}));
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    now_ += seconds(61);
    // Another period is due by now, so a check that still ran after Stop would show up as a second
    // execution.
    Runtime().RunFor(2.0f, 0.1f);
    EXPECT_EQ(executions_.size(), 1u);
}

TEST_F(DataTimerTest, RunningTimerGoneWithItsConfigurationNeverCallsBack) {
    RDataTimer& timer = Configure(Type::CD, 60, now_);
    Watch(timer, true);
    timer.Start();
    RDataSaver::DataConfig().reset();  // the timer goes with it, still running
    // An hour makes an execution overdue, so a callback that outlived the timer could not go
    // unnoticed.
    now_ += hours(1);
    Runtime().RunFor(2.0f, 0.1f);
    EXPECT_TRUE(executions_.empty());
    EXPECT_TRUE(Ruvan::RTimerManager::Timers().empty());
}

TEST_F(DataTimerTest, ZeroIntervals) {
    // No cooldown length: never a whole period, always in cooldown.
    RDataTimer& timer = Configure(Type::CD, 0, now_ - hours(100), {}, Return::CD, 0);
    Watch(timer, true);
    EXPECT_TRUE(timer.IsInCD());
    // No refresh interval: the frame timer refuses it, the one check still runs, and a timer that
    // is not running reports no countdown.
    timer.Start();
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Timer参数非法"));
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_TRUE(executions_.empty());
    EXPECT_TRUE(countdowns_.empty());
}

TEST_F(DataTimerTest, DailyTimerWithoutTimesDoesNothing) {
    // Two days have passed since the last execution, but without times of the day nothing can be
    // missed and there is no next time to report.
    RDataTimer& timer = Configure(Type::SpecificEveryDay, 0, now_ - hours(48));
    Watch(timer, true);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_FALSE(timer.IsInCD());
    EXPECT_TRUE(executions_.empty());
    EXPECT_TRUE(countdowns_.empty());
}

TEST_F(DataTimerTest, SecondsRoundHalvesToEven) {
    const RDateTime t = RDateTimeText::Make(2024, 1, 1);
    // 2.5 goes down to 2 and 3.5 up to 4, the even neighbours. The -2.6 below becomes -3, which
    // shows rounding to the nearest second, not cutting off, and a negative result when the end
    // comes first.
    EXPECT_EQ(RDataTimer::ToSeconds(t, t + std::chrono::milliseconds(2500)), 2);
    EXPECT_EQ(RDataTimer::ToSeconds(t, t + std::chrono::milliseconds(3500)), 4);
    EXPECT_EQ(RDataTimer::ToSeconds(t, t - std::chrono::milliseconds(2600)), -3);
}

}  // namespace
