#pragma once

#include <functional>

namespace Ruvan {

// The run's operations that the game manager calls when the home status is entered again. The run
// lives above the framework, so the scene that composes the game sets them; an unset one is skipped.
struct GameRunHooks {
    std::function<void(bool)> GameOver;
    std::function<void()> ResumeTime;
    std::function<void()> SwitchToHomeMap;
};

}  // namespace Ruvan
