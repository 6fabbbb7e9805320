#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Graphic;
class SceneObject;
class World;

// Finds the graphics under a screen point, top-most first: canvases by sorting order, then the
// later in drawing order (hierarchy order, children over their parents). A graphic takes part when
// it is drawn, is a raycast target and no canvas group above it stops touches.
class UIRaycaster {
  public:
    static std::vector<Graphic*> RaycastAll(World& world, Vector2 screenPoint);
    static SceneObject* RaycastTop(World& world, Vector2 screenPoint);
    // Every drawn graphic of the world's root canvases in drawing order (back to front).
    static std::vector<Graphic*> DrawOrder(World& world);
};

}  // namespace engine
