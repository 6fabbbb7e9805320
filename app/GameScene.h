#pragma once

namespace engine {
class Runtime;
}

namespace app {

// Composes the game: the game manager's seven status listeners, in their order, and the run
// operations it calls; then registers the scene "Game", which makes the objects of the content's
// "Game.scene.json" (camera, shader settings, black cover, ...) and places the managers that run
// from the start on the persistent object, and asks for it to be loaded.
//
// With `newGameFromHome` every entry of the home status starts a new game by itself: a stand-in for
// the home screen's new-game button until the home screen exists.
void RegisterGameScene(engine::Runtime& runtime, bool newGameFromHome = false);

}  // namespace app
