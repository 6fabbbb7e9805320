#pragma once

namespace Ruvan {

// The scene's track when the player turns music off and on again: it goes on from where it was
// switched off, not from its start and not from where it would have been had it played silently.
class SceneMusic {
  public:
    // Remembers the track and its place.
    static void Stop();
    // The remembered track from its place, unless another one has started since.
    static void Resume();
};

}  // namespace Ruvan
