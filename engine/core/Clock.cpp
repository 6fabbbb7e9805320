/*
 * Answers game code's questions about time from the clock of the current runtime, so a runtime
 * must be current whenever these are called. DeltaTime and the game time switch to the physics
 * values during a fixed step; the unscaled and real times do not.
 */
#include "engine/core/Clock.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

Clock& C() {
    return Runtime::Current().GetClock();
}

}  // namespace

float Time::DeltaTime() {
    // Asked thousands of times a frame: the runtime is looked up once.
    const Clock& c = C();
    // With a frame of 0.016 s and a step of 0.02 s, this gives 0.02 inside FixedUpdate and 0.016
    // in Update.
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::GetTime() {
    return static_cast<float>(GetTimeAsDouble());
}
double Time::GetTimeAsDouble() {
    const Clock& c = C();
    return c.inFixedStep ? c.fixedTime : c.time;
}
float Time::UnscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::UnscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
double Time::UnscaledTimeAsDouble() {
    return C().unscaledTime;
}
float Time::RealtimeSinceStartup() {
    return static_cast<float>(C().realtimeSinceStartup);
}
float Time::FixedDeltaTime() {
    return C().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Keeps the step above zero: 0 or a negative value becomes 0.0001 s.
    C().fixedDeltaTime = std::max(0.0001f, seconds);
}
float Time::TimeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Zero stops game time; a negative scale also becomes zero, so game time cannot run backwards.
    C().timeScale = std::max(0.0f, scale);
}
int Time::FrameCount() {
    return C().frameCount;
}
int Time::TargetFrameRate() {
    return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    C().targetFrameRate = fps;
}
bool Time::InFixedStep() {
    return C().inFixedStep;
}

}  // namespace engine
