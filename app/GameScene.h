#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace app {

// Composes the game: the game manager's seven status listeners, in their order, and the run
// operations it calls; then registers the scene "Game", which makes the objects of the content's
// "Game.scene.json" (camera, shader settings, black cover, ...) and places the managers that run
// from the start on the persistent object, and asks for it to be loaded.
//
// Every entry of the home status shows the home screen; with `skipHomeScreen` (tests that start in
// the run) it asks for a new run 2 s later instead, as the home screen's new-game button would.
//
// The scenes "Splash" and "MainMenu" (each from its content file, both leading to "Game") are
// registered beside it; `firstScene` is the one loaded first.
void RegisterGameScene(engine::Runtime& runtime, bool skipHomeScreen = false,
                       const std::string& firstScene = "Game");

}  // namespace app
