/*
 * Steps the engine with frames of chosen lengths and time scales and checks how many fixed steps
 * run and what the clocks read. A component on a scene object counts the fixed steps. A frame's
 * length is multiplied by the time scale and added to what earlier frames left over, and one fixed
 * step runs for each full 0.02 s. The scale therefore has to be set before the frame it should
 * affect.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace {

class StepCounter : public engine::Component {
  public:
    void FixedUpdate() override {
        ++steps;
        // Inside a fixed step the delta time is the length of that step, not of the frame.
        lastFixedDelta = engine::Time::DeltaTime();
    }
    int steps = 0;
    float lastFixedDelta = 0.0f;
};

class ClockTest : public testing_support::EngineFixture {};

// The expected count is frames * frame * timeScale / 0.02, so 20 frames of 0.05 s at scale 1 give
// 1 / 0.02 = 50.
struct StepCase {
    float timeScale;
    float frame;
    int frames;
    int expectedSteps;
};

class PhysicsStepTest : public testing_support::EngineFixture,
                        public testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsStepTest, StepsFollowScaledTime) {
    const StepCase& c = GetParam();
    auto* counter = World().CreateObject("c")->AddComponent<StepCounter>();
    engine::Time::SetTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i)
        Runtime().Step(c.frame);
    EXPECT_EQ(counter->steps, c.expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsStepTest,
                         testing::Values(StepCase{1.0f, 0.02f, 50, 50},   // one a frame
                                         StepCase{1.0f, 0.01f, 100, 50},  // every second frame
                                         StepCase{1.0f, 0.05f, 20, 50},   // 2.5 a frame, accumulated
                                         StepCase{0.5f, 0.02f, 100, 50},  // slow motion
                                         StepCase{2.0f, 0.02f, 25, 50},   // fast
                                         StepCase{0.0f, 0.02f, 100, 0},   // paused
                                         StepCase{1.0f, 1.0f, 1, 50}));   // one long frame

TEST_F(ClockTest, AccumulatesAcrossATimeScaleChange) {
    auto* counter = World().CreateObject("c")->AddComponent<StepCounter>();
    engine::Time::SetTimeScale(1.0f);
    Runtime().Step(0.03f);  // 1 step, 0.01 left over
    EXPECT_EQ(counter->steps, 1);
    engine::Time::SetTimeScale(0.5f);
    Runtime().Step(0.02f);  // +0.01 game time: 0.02 accumulated, 1 step
    EXPECT_EQ(counter->steps, 2);
    engine::Time::SetTimeScale(0.0f);
    // A full second of paused frames adds nothing to the leftover time, so no step runs now or
    // later because of it.
    Runtime().RunFor(1.0, 0.02f);
    EXPECT_EQ(counter->steps, 2);
    engine::Time::SetTimeScale(3.0f);
    Runtime().Step(0.02f);  // 0.06 game time: 3 steps
    EXPECT_EQ(counter->steps, 5);
    // Scale 3 changed the number of steps and not their length.
    EXPECT_FLOAT_EQ(counter->lastFixedDelta, 0.02f);
}

TEST_F(ClockTest, ScaledAndUnscaledClocks) {
    engine::Time::SetTimeScale(0.25f);
    // 2 s in frames of 0.1 s makes 20 frames. At a quarter of the speed each adds 0.025 s of game
    // time, 0.5 s in all.
    Runtime().RunFor(2.0, 0.1f);
    EXPECT_NEAR(engine::Time::GetTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(engine::Time::UnscaledTime(), 2.0f, 1e-5f);
    EXPECT_NEAR(engine::Time::DeltaTime(), 0.025f, 1e-6f);
    EXPECT_NEAR(engine::Time::UnscaledDeltaTime(), 0.1f, 1e-6f);
    EXPECT_EQ(engine::Time::FrameCount(), 20);
    // A negative scale is held at 0, so game time can stop but not run backwards.
    engine::Time::SetTimeScale(-1.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

}  // namespace
