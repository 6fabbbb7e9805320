#pragma once

namespace engine {
class Runtime;
}

namespace app {

// Registers the scene the game starts in and asks for it to be loaded.
void RegisterStartScene(engine::Runtime& runtime);

}  // namespace app
