/*
 * Runs the game frame by frame: RunFrame turns real seconds into clock values, then takes scenes,
 * world and stages through one fixed order. The constructor makes the runtime current before
 * building its world, and the destructor hands the place back to the previous one, so nested
 * runtimes must be destroyed newest first.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/backend.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"

namespace engine {

Runtime::Runtime(Backend* backend) : backend_(backend), previous_(current_) {
    current_ = this;
    world_ = std::make_unique<World>();
}

Runtime::~Runtime() {
    // The world goes while this runtime is still current, so teardown code can still reach it.
    world_->DestroyEverything();
    world_.reset();
    current_ = previous_;
}

void Runtime::RunFrame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    scenes_.Advance(*world_);

    Clock& c = clock_;
    ++c.frameCount;
    double frame = realSeconds;
    // With a maximum of 0.1, a 0.5 s hitch moves unscaledTime by 0.1 but realtimeSinceStartup by
    // the full 0.5. A maximum of 0 turns the cap off.
    if (c.maximumDeltaTime > 0.0f) frame = std::min(frame, static_cast<double>(c.maximumDeltaTime));
    c.realtimeSinceStartup += realSeconds;
    c.unscaledDeltaTime = static_cast<float>(frame);
    c.unscaledTime += frame;
    c.deltaTime = static_cast<float>(frame * c.timeScale);
    c.time += frame * c.timeScale;

    if (backend_ != nullptr) backend_->BeginFrame(*this);
    Stage(FrameStage::Input).Invoke();

    world_->RunStarts();
    FixedSteps();
    world_->RunStarts();
    world_->RunUpdate();
    world_->Routines().Tick();
    Stage(FrameStage::AfterUpdate).Invoke();
    world_->RunLateUpdate();
    Stage(FrameStage::AfterLateUpdate).Invoke();
    world_->Sweep();
    Stage(FrameStage::Render).Invoke();
    if (backend_ != nullptr) backend_->EndFrame(*this);
}

void Runtime::FixedSteps() {
    Clock& c = clock_;
    c.fixedAccumulator += static_cast<double>(c.deltaTime);
    const double step = c.fixedDeltaTime;
    // A little slack, so 0.02 s frames give one step each despite rounding.
    constexpr double kSlack = 1e-7;
    // With a step of 0.02, a deltaTime of 0.05 gives two steps and carries 0.01 over to the next
    // frame. The step must be above 0 for the loop to end.
    while (c.fixedAccumulator + kSlack >= step) {
        c.fixedAccumulator -= step;
        c.fixedTime += step;
        c.inFixedStep = true;
        world_->RunFixedUpdate();
        Stage(FrameStage::PhysicsStep).Invoke();
        c.inFixedStep = false;
    }
    if (c.fixedAccumulator < 0.0) c.fixedAccumulator = 0.0;
}

void Runtime::RunFor(double seconds, float dt) {
    if (dt <= 0.0f) return;
    double left = seconds;
    // The threshold keeps a rounding remainder from becoming an extra, nearly empty frame.
    while (left > 1e-9) {
        const double frame = std::min(left, static_cast<double>(dt));
        RunFrame(frame);
        left -= frame;
        if (quitRequested_) break;
    }
}

void Runtime::SetApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    world_->BroadcastApplicationPause(paused);
}

void Runtime::RequestQuit(int exitCode) {
    // The first request's exit code wins.
    if (!quitRequested_) exitCode_ = exitCode;
    quitRequested_ = true;
}

void Runtime::Shutdown() {
    if (shutDown_) return;
    // Set before the broadcast, so a handler that calls Shutdown again returns at once.
    shutDown_ = true;
    world_->BroadcastApplicationQuit();
    Preferences::Save();
}

}  // namespace engine
