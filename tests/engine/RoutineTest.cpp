/*
 * Runs coroutines owned by a component frame by frame and checks in which frame each step happens.
 * The routines of Sequencer append to steps as they get past their waits; a test starts one with
 * StartCoroutine, moves time on with Step or RunFor, and compares the list. Other tests end
 * routines early, by deactivating or destroying the owner, by an explicit stop or by an exception,
 * and check that the world no longer counts them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace {

class Sequencer : public engine::Component {
  public:
    std::vector<std::string> steps;
    bool flag = false;

    engine::Routine Scaled(float seconds) {
        steps.push_back("begin");
        co_await engine::WaitSeconds{seconds};
        steps.push_back("scaled done");
    }
    engine::Routine Unscaled(float seconds) {
        co_await engine::WaitRealSeconds{seconds};
        steps.push_back("unscaled done");
    }
    // Records before it waits, so after the last entry one more frame is needed to leave the loop:
    // Frames(3) started in frame 1 records frames 1, 2 and 3 and ends in frame 4.
    engine::Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back("frame " + std::to_string(engine::Time::FrameCount()));
            co_await engine::NextFrame{};
        }
    }
    engine::Routine Until() {
        // The lambda captures this and reads flag anew at each check, so the component has to
        // outlive the wait.
        co_await engine::WaitUntil{[this] { return flag; }};
        steps.push_back("until done");
    }
    engine::Routine Child() {
        steps.push_back("child begin");
        co_await engine::NextFrame{};
        steps.push_back("child end");
    }
    // Awaiting a routine runs the child to its first wait at once, and the parent goes on in the
    // same frame in which the child ends.
    engine::Routine Parent() {
        steps.push_back("parent begin");
        co_await Child();
        steps.push_back("parent end");
    }
    engine::Routine Throws() {
        // Waiting first makes the exception surface in a later frame's routine pass, not inside
        // StartCoroutine.
        co_await engine::NextFrame{};
        throw std::runtime_error("bad step");
    }
    engine::Routine DeactivatesItself() {
        co_await engine::NextFrame{};
        // Stops this routine from within its own running step. A coroutine may only be destroyed
        // while suspended, so its frame has to last until the next wait, past which it is not
        // resumed.
        GetObject().SetActive(false);
        co_await engine::NextFrame{};
        steps.push_back("must not run");
    }
};

class RoutineTest : public testing_support::EngineFixture {
  protected:
    Sequencer& Make() { return *World().CreateObject("seq")->AddComponent<Sequencer>(); }
};

TEST_F(RoutineTest, ScaledWaitStopsWhileTimeScaleIsZeroUnscaledDoesNot) {
    Sequencer& s = Make();
    s.StartCoroutine(s.Scaled(0.5f));
    s.StartCoroutine(s.Unscaled(0.5f));
    engine::Time::SetTimeScale(0.0f);
    // At time scale 0 a full real second adds nothing to the scaled wait, while the unscaled one
    // passes its 0.5 s.
    Runtime().RunFor(1.0, 0.1f);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin", "unscaled done"}));
    engine::Time::SetTimeScale(1.0f);
    // 0.45 s is still short of the 0.5 s wait; the next 0.1 s takes it past.
    Runtime().RunFor(0.45, 0.1f);
    EXPECT_EQ(s.steps.size(), 2u);
    Runtime().RunFor(0.1, 0.1f);
    EXPECT_EQ(s.steps.back(), "scaled done");
}

TEST_F(RoutineTest, HalfTimeScaleDoublesTheRealWait) {
    Sequencer& s = Make();
    engine::Time::SetTimeScale(0.5f);
    s.StartCoroutine(s.Scaled(1.0f));
    // At half scale 1.9 real seconds count as 0.95, short of 1; the further 0.15 brings the sum to
    // 1.025.
    Runtime().RunFor(1.9, 0.1f);
    EXPECT_EQ(s.steps.back(), "begin");
    Runtime().RunFor(0.15, 0.1f);
    EXPECT_EQ(s.steps.back(), "scaled done");
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
    Sequencer& s = Make();
    Runtime().Step(0.01f);  // frame 1
    s.StartCoroutine(s.Frames(3));
    EXPECT_EQ(s.steps, (std::vector<std::string>{"frame 1"}));
    Runtime().Step(0.01f);
    Runtime().Step(0.01f);
    Runtime().Step(0.01f);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
    EXPECT_EQ(World().Routines().Count(), 0u);
}

// A routine started from an Update (a pointer handler, say) runs its next step in the next frame,
// not in the routine pass of the frame it started in.
TEST_F(RoutineTest, StartedDuringUpdateResumesNextFrame) {
    class Starter : public engine::Component {
      public:
        Sequencer* target = nullptr;
        void Update() override {
            // The frame test lets the start happen once only. Were the routine resumed in the pass
            // of that same frame, "frame 2" would be listed and "frame 3" would come too early.
            if (engine::Time::FrameCount() == 2) target->StartCoroutine(target->Frames(2));
        }
    };
    Sequencer& s = Make();
    s.GetObject().AddComponent<Starter>()->target = &s;
    Runtime().Step(0.01f);
    Runtime().Step(0.01f);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"frame 2"}));
    Runtime().Step(0.01f);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"frame 2", "frame 3"}));
}

TEST_F(RoutineTest, WaitUntilAndChildRoutines) {
    Sequencer& s = Make();
    s.StartCoroutine(s.Until());
    s.StartCoroutine(s.Parent());
    EXPECT_EQ(s.steps, (std::vector<std::string>{"parent begin", "child begin"}));
    Runtime().Step(0.01f);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
    s.flag = true;
    Runtime().Step(0.01f);
    EXPECT_EQ(s.steps.back(), "until done");
}

TEST_F(RoutineTest, StopsWhenOwnerIsDeactivatedOrDestroyed) {
    Sequencer& a = Make();
    a.StartCoroutine(a.Frames(100));
    a.GetObject().SetActive(false);
    // Deactivation drops the routine at once, without a Step. Activating the object again does not
    // revive it, hence the count of 1, not 2, after the second start.
    EXPECT_EQ(World().Routines().Count(), 0u);
    a.GetObject().SetActive(true);
    a.StartCoroutine(a.Frames(100));
    EXPECT_EQ(World().Routines().Count(), 1u);
    engine::Destroy(&a.GetObject());
    // Destruction takes effect at the end of the frame, so a Step is needed before the count is
    // checked.
    Runtime().Step(0.01f);
    EXPECT_EQ(World().Routines().Count(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    Sequencer& s = Make();
    s.GetObject().SetActive(false);
    // An id of 0 means that nothing was started.
    EXPECT_EQ(s.StartCoroutine(s.Frames(2)), 0u);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "is inactive"));
}

TEST_F(RoutineTest, DeactivatingItsOwnObjectEndsTheRoutineSafely) {
    Sequencer& s = Make();
    s.StartCoroutine(s.DeactivatesItself());
    Runtime().RunFor(0.1, 0.01f);
    EXPECT_TRUE(s.steps.empty());
    EXPECT_EQ(World().Routines().Count(), 0u);
}

TEST_F(RoutineTest, ExplicitStopAndThrowingRoutine) {
    Sequencer& s = Make();
    const engine::RoutineId id = s.StartCoroutine(s.Frames(10));
    s.StopCoroutine(id);
    EXPECT_FALSE(World().Routines().IsRunning(id));
    s.StartCoroutine(s.Throws());
    Runtime().Step(0.01f);
    // The exception is caught and logged with the component's type name, and Step returns
    // normally; only the routine that threw is dropped.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Sequencer step sequence threw: bad step"));
    EXPECT_EQ(World().Routines().Count(), 0u);
}

}  // namespace
