#pragma once

namespace engine {
class Graphic;
class Image;
class Sequence;
}  // namespace engine

namespace Ruvan {

// The fades the splash, main-menu and home screens open with and leave by, on scaled time.
class SceneFades {
  public:
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kHoldSeconds = 1.0f;
    static constexpr float kFadeOutSeconds = 1.0f;
    static constexpr float kMaskSeconds = 0.5f;
    static constexpr float kEnterFieldOfView = 80.0f;
    static constexpr float kEnterSeconds = 1.0f;

    // The logo (and the notice with it, when there is one) to opaque, a pause, then both to
    // transparent with out-sine easing: 2.5 s.
    static void AppendLogoFades(engine::Sequence& sequence, engine::Graphic* logo, engine::Graphic* notice);
    // The cover to transparent: 0.5 s.
    static void AppendMaskFade(engine::Sequence& sequence, engine::Image* mask);
    // Going into the game: the main camera widens to 80 degrees and the cover (shown) goes to
    // black, both over 1 s.
    static void PlayEnterFade(engine::Image* mask);
};

}  // namespace Ruvan
