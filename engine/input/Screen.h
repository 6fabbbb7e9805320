#pragma once

#include "engine/core/Math.h"

namespace engine {

// The size and density of the display the game is shown on, in pixels. The back-end sets them;
// headless runs keep the default portrait phone screen.
class Screen {
  public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 160.0f;

    static int Width();
    static int Height();
    static Vector2 Size() { return Vector2(static_cast<float>(Width()), static_cast<float>(Height())); }
    static float Dpi();
    // Sizes below 1 pixel count as 1.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace engine
