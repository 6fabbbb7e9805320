#pragma once

#include <atomic>

namespace engine {

class Runtime;

struct FrameLoopOptions {
    int maxFrames = 0;        // 0: no limit
    double maxSeconds = 0.0;  // of game-loop time; 0: no limit
    // Simulated: every frame is exactly 1 / target frame rate long and nothing sleeps.
    // Otherwise frames take real time and the loop paces itself to the target frame rate.
    bool simulated = false;
    const std::atomic<bool>* stop = nullptr;  // set from a signal handler, say
};

// Drives a runtime until a limit is reached, the game quits or the back-end closes; then shuts the
// runtime down. Returns the exit code.
class FrameLoop {
  public:
    static int Run(Runtime& runtime, const FrameLoopOptions& options);
};

}  // namespace engine
