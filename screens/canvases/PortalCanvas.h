#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Ruvan {

// The world-space canvas on a portal: its symbol turns about its own up axis at 90 degrees a
// second of game time, so it stands still while the game is paused.
class PortalCanvas : public engine::Component {
  public:
    static constexpr float kDegreesPerSecond = 90.0f;

    // The canvas started last; null before.
    static PortalCanvas* Instance();

    void Start() override;
    void LateUpdate() override;

    engine::Ref<engine::SceneObject> _symbol;
};

}  // namespace Ruvan
