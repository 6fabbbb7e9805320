/*
 * Checks when timers fire, how often, and when they leave the manager's list, by running single
 * frames of chosen length and time scale. A table of frame sequences covers the firing rule
 * itself. The tests after it cover refused arguments, the order in which timers are walked, and
 * callbacks that add, remove, clear or throw while that walk is under way. A spent timer stays
 * listed until the frame after its last firing, so several tests run one more short frame before
 * looking at the list.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "framework/timers/RTimerExtensions.h"
#include "framework/timers/RTimerManager.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace Ruvan {
namespace {

class TimerTest : public testing_support::FrameworkFixture {
  protected:
    TimerTest() { RTimerManager::Instance(); }

    // The time scale is set before the frame so that it applies to this one, and it stays set for
    // later frames until changed.
    void Step(float dt, float timeScale = 1.0f) {
        engine::Time::SetTimeScale(timeScale);
        Runtime().Step(dt);
    }
};

// The firing rule, frame by frame.
struct FrameStep {
    float timeScale;
    // Unscaled seconds. A timer on the scaled clock advances by dt times timeScale, so 1.5 s at
    // scale 0.5 counts as 0.75 s.
    float dt;
    int fires;  // expected firings in this frame
};
struct FiringCase {
    const char* name;
    float interval;
    // Total number of firings, or -1 for no limit.
    int count;
    // True to count on the unscaled clock, which also runs at time scale 0.
    bool ignoreTS;
    std::vector<FrameStep> frames;
    bool goneAtEnd;  // removed from the list after one more frame
};

class TimerFiringTest : public TimerTest, public testing::WithParamInterface<FiringCase> {};

// Counts the firings of each frame separately, so a firing that comes a frame early or late fails
// at that frame even when the total is right.
TEST_P(TimerFiringTest, FiresAsTheClockSays) {
    const FiringCase& c = GetParam();
    int fired = 0;
    auto timer = RTimerManager::AddTimer(
        c.interval, [&fired] { ++fired; }, nullptr, {}, c.count, c.ignoreTS);
    ASSERT_NE(timer, nullptr);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        fired = 0;
        Step(c.frames[i].dt, c.frames[i].timeScale);
        EXPECT_EQ(fired, c.frames[i].fires) << "frame " << i;
    }
    // One more frame for a spent timer to be taken off the list. At 1 ms it is too short to matter
    // to the endless ones.
    Step(0.001f);
    const bool listed = std::find(RTimerManager::Timers().begin(), RTimerManager::Timers().end(), timer) !=
                        RTimerManager::Timers().end();
    EXPECT_EQ(!listed, c.goneAtEnd);
    EXPECT_EQ(timer->GetClearFlag(), c.goneAtEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, TimerFiringTest,
    testing::Values(
        FiringCase{"NotAtExactlyOneInterval",
                   1.0f,
                   -1,
                   false,
                   {{1, 0.25f, 0}, {1, 0.25f, 0}, {1, 0.25f, 0}, {1, 0.25f, 0}, {1, 0.25f, 1}},
                   false},
        FiringCase{"WholeIntervalsOfALongFrameThenCountsFromItsEnd",
                   0.1f,
                   -1,
                   false,
                   {{1, 0.35f, 3}, {1, 0.05f, 0}, {1, 0.06f, 1}},
                   false},
        FiringCase{"CappedByTheRemainingCountAndRemovedNextFrame", 0.1f, 2, false, {{1, 0.5f, 2}}, true},
        FiringCase{"OnceAndGone", 0.5f, 1, false, {{1, 0.4f, 0}, {1, 0.2f, 1}}, true},
        FiringCase{
            "ForEver", 0.25f, -1, false, {{1, 0.3f, 1}, {1, 0.3f, 1}, {1, 0.3f, 1}, {1, 0.3f, 1}}, false},
        FiringCase{"ScaledClockStopsAtTimeScaleZeroWithoutCatchUp",
                   1.0f,
                   -1,
                   false,
                   {{0, 5.0f, 0}, {1, 0.5f, 0}, {1, 0.6f, 1}},
                   false},
        FiringCase{
            "ScaledClockSlowsWithTheTimeScale", 1.0f, -1, false, {{0.5f, 1.5f, 0}, {0.5f, 0.6f, 1}}, false},
        FiringCase{"UnscaledClockRunsAtTimeScaleZero", 1.0f, -1, true, {{0, 1.5f, 1}, {0, 1.1f, 1}}, false},
        FiringCase{"LongAbsenceOnTheUnscaledClockFiresAtMostTheCount", 1.0f, 3, true, {{1, 10.0f, 3}}, true}),
    [](const testing::TestParamInfo<FiringCase>& info) { return std::string(info.param.name); });

// Refused are an interval of zero or less, a count of 0 or below -1, and a missing callback. A
// refusal returns null, logs an error and lists nothing.
TEST_F(TimerTest, BadArgumentsAreRefused) {
    struct Args {
        float interval;
        int count;
        bool withCallback;
    };
    for (const Args& a : {Args{0.0f, 1, true}, Args{-1.0f, 1, true}, Args{0.1f, 0, true},
                          Args{0.1f, -2, true}, Args{0.1f, 1, false}}) {
        // Emptied for each set of arguments, so an error logged for an earlier one cannot satisfy
        // the check.
        log_.Clear();
        auto timer = RTimerManager::AddTimer(a.interval, a.withCallback ? RTimer::Callback([] {}) : nullptr,
                                             nullptr, {}, a.count);
        EXPECT_EQ(timer, nullptr) << a.interval << " " << a.count;
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Timer参数非法"));
    }
    EXPECT_TRUE(RTimerManager::Timers().empty());
    EXPECT_NE(RTimerManager::AddTimer(
                  0.1f, [] {}, nullptr, {}, -1),
              nullptr);
}

TEST_F(TimerTest, TheObjectCallbackTakesPrecedenceAndGetsItsObject) {
    std::string seen;
    // The object is passed as a std::string because any_cast needs the exact stored type; a bare
    // literal would be stored as a const char* and the cast would throw.
    RTimerManager::AddTimer(
        0.1f, [&seen] { seen = "plain"; },
        [&seen](const std::any& o) { seen = std::any_cast<std::string>(o); }, std::string("object"), 1);
    Step(0.2f);
    EXPECT_EQ(seen, "object");
}

TEST_F(TimerTest, NewestFirstAndATimerMadeInACallbackWaitsForTheNextFrame) {
    std::vector<std::string> order;
    RTimerManager::AddTimer(0.1f, [&order] { order.push_back("old"); });
    RTimerManager::AddTimer(0.1f, [&order] {
        order.push_back("new");
        // An interval so small that any frame advancing this timer would fire it. Its absence
        // after the first frame shows that the walk under way does not take in timers added
        // meanwhile.
        RTimerManager::AddTimer(0.00001f, [&order] { order.push_back("made in callback"); });
    });
    Step(0.2f);
    EXPECT_EQ(order, (std::vector<std::string>{"new", "old"}));
    Step(0.02f);
    EXPECT_EQ(order.back(), "made in callback");
}

// A callback that removes an older timer (not yet advanced this frame, the walk being newest
// first) must not make the walk advance the timer it stands on again, nor skip another.
TEST_F(TimerTest, RemovingAnOlderTimerFromACallbackAdvancesEveryOtherTimerOnce) {
    std::vector<std::string> order;
    std::shared_ptr<RTimer> oldest = RTimerManager::AddTimer(0.1f, [&order] { order.push_back("oldest"); });
    RTimerManager::AddTimer(0.1f, [&order] { order.push_back("middle"); });
    RTimerManager::AddTimer(0.1f, [&] {
        order.push_back("newest");
        // RemoveTimer also sets the caller's pointer to null, so `oldest` is captured by reference
        // and is checked for null below.
        RTimerManager::RemoveTimer(oldest);
    });
    Step(0.15f);
    EXPECT_EQ(order, (std::vector<std::string>{"newest", "middle"}));
    EXPECT_EQ(oldest, nullptr);
    Step(0.02f);  // the spent ones leave the list in the frame after their last firing
    EXPECT_TRUE(RTimerManager::Timers().empty());
}

TEST_F(TimerTest, ABoundObjectDestroyedBeforeTheTimerIsDueStopsItSilently) {
    int fired = 0;
    engine::SceneObject* owner = World().CreateObject("owner");
    // The timer has counted 0.2 s when its owner is destroyed and would pass 0.5 s only in the
    // third frame, at 0.6 s. By then the owner is gone, so the timer is cleared instead of fired.
    auto timer = RTimerExtensions::BindObject(RTimerManager::AddTimer(0.5f, [&fired] { ++fired; }), owner);
    Step(0.2f);
    engine::Destroy(owner);  // gone at the end of the next frame
    Step(0.1f);
    Step(0.3f);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timer->GetClearFlag());
    EXPECT_TRUE(RTimerManager::Timers().empty());
}

TEST_F(TimerTest, ACallbackThatRemovesOrClearsItsTimerEndsTheFiringsOfThatFrame) {
    int removed = 0;
    int cleared = 0;
    // Declared ahead of the timers because the callbacks refer to them, and each is assigned
    // before the first frame can fire its callback.
    std::shared_ptr<RTimer> a;
    std::shared_ptr<RTimer> b;
    a = RTimerManager::AddTimer(
        0.1f,
        [&] {
            ++removed;
            RTimerManager::RemoveTimer(a);
        },
        nullptr, {}, -1);
    b = RTimerManager::AddTimer(
        0.1f,
        [&] {
            ++cleared;
            b->Clear();
        },
        nullptr, {}, -1);
    // Covers five intervals of 0.1 s, so without the removal or the clear each callback would run
    // five times in this frame.
    Step(0.55f);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(a, nullptr);
    Step(0.55f);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(RTimerManager::Timers().empty());
}

TEST_F(TimerTest, AThrowingCallbackIsLoggedAndNeverFiresAgain) {
    int calls = 0;
    int others = 0;
    auto timer = RTimerManager::AddTimer(
        0.1f,
        [&calls] {
            ++calls;
            throw std::runtime_error("broken");
        },
        nullptr, {}, -1);
    RTimerManager::AddTimer(
        0.1f, [&others] { ++others; }, nullptr, {}, -1);
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(calls, 1);
    // Two firings in each 0.25 s frame. The throwing timer, due just as often, stops at its first
    // call and does not hold up this one.
    EXPECT_EQ(others, 4);
    EXPECT_TRUE(timer->GetClearFlag());
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "RTimer callback threw: broken"));
}

// Cleaning takes a timer off the list without setting its clear flag, so code holding the pointer
// cannot tell from the flag that it will no longer fire. KeepOnClean exempts a timer from this.
TEST_F(TimerTest, CleanTimerListDropsTimersUnclearedButSparesScreenTimers) {
    int gameplay = 0;
    int screen = 0;
    auto dropped = RTimerManager::AddTimer(
        0.1f, [&gameplay] { ++gameplay; }, nullptr, {}, -1);
    RTimerExtensions::KeepOnClean(RTimerManager::AddTimer(0.1f, [&screen] { ++screen; }));
    RTimerManager::CleanTimerList();
    Step(0.2f);
    EXPECT_EQ(gameplay, 0);
    EXPECT_FALSE(dropped->GetClearFlag());
    EXPECT_EQ(screen, 1);
}

TEST_F(TimerTest, CleaningTheListFromACallbackIsSafe) {
    std::vector<std::string> fired;
    RTimerManager::AddTimer(
        0.1f, [&fired] { fired.push_back("a"); }, nullptr, {}, -1);
    RTimerManager::AddTimer(
        0.1f, [&fired] { fired.push_back("b"); }, nullptr, {}, -1);
    // Added last and so walked first: it empties the list before the other two have been advanced,
    // and neither fires in this frame or the next.
    RTimerManager::AddTimer(0.1f, [&fired] {
        fired.push_back("cleaner");
        RTimerManager::CleanTimerList();
    });
    Step(0.2f);
    Step(0.2f);
    EXPECT_EQ(fired, (std::vector<std::string>{"cleaner"}));
}

TEST_F(TimerTest, StackTrackingLogsTheCallbackAndWhereTheTimerWasMade) {
    // The last argument turns on stack tracking; the one before it keeps the timer on the scaled
    // clock.
    RTimerManager::AddTimer(
        0.1f, [] {}, nullptr, {}, 1, false, true);
    Step(0.2f);
    bool sawSource = false;
    for (const auto& e : log_.Entries())
        sawSource = sawSource || e.text.find("TimerTest.cpp") != std::string::npos;
    EXPECT_TRUE(sawSource);
}

}  // namespace
}  // namespace Ruvan
