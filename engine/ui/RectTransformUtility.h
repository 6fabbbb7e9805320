#pragma once

#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// Conversions between screen pixels and UI rectangles. Root canvases cover the screen, so a UI
// world point is a screen pixel; a screen point meets a rectangle where the line through it along
// the view axis crosses the rectangle's plane.
class RectTransformUtility {
  public:
    // False when the rectangle's plane is edge-on to the screen.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector3& world);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    static Vector2 WorldToScreenPoint(const Vector3& world) { return Vector2(world.x, world.y); }
};

}  // namespace engine
