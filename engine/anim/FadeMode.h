#pragma once

namespace engine {

// How a clip that is played with a fade time comes in. The numbers are the ones content and game
// code store.
enum class FadeMode {
    // The new state's weight rises at a fixed speed (1 per fade time) from wherever it is; a state
    // that is already playing goes on from its current time.
    FixedSpeed = 0,
    // The state restarts from its beginning, then fades in as above.
    FromStart = 2,
};

}  // namespace engine
