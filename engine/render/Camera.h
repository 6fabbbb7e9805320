#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/ui/Color.h"

namespace engine {

// A view of the world from the object's position along its forward axis (+z), up along its y
// axis, onto the screen (engine/input's Screen). Orthographic cameras see a box `orthographicSize`
// high (half the view's height) and that times the aspect wide; perspective ones see a vertical
// angle of `fieldOfView` degrees. Viewport points run from (0, 0) at the bottom left to (1, 1) at
// the top right, screen points in pixels the same way; their z is the depth along the view axis.
// The main camera is the first enabled camera on an active object tagged "MainCamera".
class Camera : public Component {
  public:
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = kBlack;

    static Camera* Main();

    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // z of the viewport point is the distance in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // From the near plane through the point (x, y; z is not used).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    // Half the view's width and height at depth 1 (perspective) or at any depth (orthographic).
    Vector2 HalfExtent() const;
};

}  // namespace engine
