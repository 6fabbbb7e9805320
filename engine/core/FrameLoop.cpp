/*
 * Tests the stop conditions before each frame, so a run can end without any, and hands RunFrame a
 * step that is either fixed or measured on a steady clock.
 */
#include "engine/core/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/backend.h"
#include "engine/core/Runtime.h"

namespace engine {

int FrameLoop::Run(Runtime& runtime, const FrameLoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    // Asked anew for each frame, so a changed rate counts from the next one; zero or less means
    // 60.
    auto frameLength = [&runtime] {
        const int fps = runtime.GetClock().targetFrameRate;
        return 1.0 / (fps > 0 ? fps : 60);
    };
    if (!options.simulated) runtime.GetClock().maximumDeltaTime = 1.0f / 3.0f;
    int frames = 0;
    double elapsed = 0.0;
    auto last = Clock::now();
    while (true) {
        if (options.maxFrames > 0 && frames >= options.maxFrames) break;
        // The slack absorbs rounding: sixty steps of 1/60 may sum to just under 1.0 and would then
        // cost an extra frame.
        if (options.maxSeconds > 0.0 && elapsed >= options.maxSeconds - 1e-9) break;
        if (options.stop != nullptr && options.stop->load()) break;
        if (runtime.QuitRequested()) break;
        if (runtime.GetBackend() != nullptr && runtime.GetBackend()->CloseRequested()) break;

        double dt;
        if (options.simulated) {
            dt = frameLength();
        } else {
            const auto target = last + std::chrono::duration<double>(frameLength());
            std::this_thread::sleep_until(target);
            // Read after the sleep, which may overrun, so dt is the time that really passed.
            const auto now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        runtime.RunFrame(dt);
        ++frames;
        elapsed += dt;
    }
    runtime.Shutdown();
    return runtime.ExitCode();
}

}  // namespace engine
