/*
 * Keeps a list of enabled cameras for each runtime and converts points between world, viewport and
 * screen. HalfExtent holds the difference between the projections: going to the viewport divides
 * by it, and coming back multiplies by it. The screen forms add only a scaling by the pixel size,
 * and rays are drawn through two points converted back to the world.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

// The enabled cameras of a runtime, in the order they were enabled.
struct Cameras {
    std::vector<Ref<Camera>> enabled;
};

Cameras& Registry() {
    return Runtime::Current().Local<Cameras>();
}

}  // namespace

Camera* Camera::Main() {
    auto& list = Registry().enabled;
    // Refs that have become null are dropped first, because the loop below dereferences each one.
    std::erase_if(list, [](const Ref<Camera>& c) { return IsNull(c); });
    for (const Ref<Camera>& c : list)
        if (c->IsActiveAndEnabled() && c->GetObject().CompareTag("MainCamera")) return c.Get();
    return nullptr;
}

void Camera::OnEnable() {
    Registry().enabled.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(Registry().enabled, [this](const Ref<Camera>& c) { return IsNull(c) || c.Get() == this; });
}

int Camera::PixelWidth() const {
    return Screen::Width();
}

int Camera::PixelHeight() const {
    return Screen::Height();
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(std::max(1, PixelHeight()));
}

Vector2 Camera::HalfExtent() const {
    // The clamp keeps the tangent positive and finite, since half of 180 degrees would have none.
    // A 60 degree view gives about 0.577, and with aspect 2 the result is (1.155, 0.577).
    const float halfHeight = orthographic
                                 ? orthographicSize
                                 : std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = GetTransform();
    // Only position and rotation are undone, so the object's scale does not change the view.
    const Vector3 local = glm::inverse(t.GetRotation()) * (world - t.GetPosition());
    const Vector2 half = HalfExtent();
    // A point at or behind the eye of a perspective camera has no place on screen; keep it finite.
    const float depth = orthographic ? 1.0f : (std::abs(local.z) > 1e-6f ? local.z : 1e-6f);
    // With half.y 0.577, a point 0.577 up at depth 2 gives y = 0.5, so viewport 0.75. A point
    // behind a perspective eye comes out mirrored, and its negative z tells it apart. A view with
    // no width or height puts the point in the middle.
    const float x = half.x > 0.0f ? local.x / (depth * half.x) : 0.0f;
    const float y = half.y > 0.0f ? local.y / (depth * half.y) : 0.0f;
    return {0.5f + 0.5f * x, 0.5f + 0.5f * y, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Vector2 half = HalfExtent();
    // In perspective the offset grows with depth, so z = 0 gives the camera's own position for any
    // x and y.
    const float depth = orthographic ? 1.0f : viewport.z;
    const Vector3 local((viewport.x * 2.0f - 1.0f) * half.x * depth,
                        (viewport.y * 2.0f - 1.0f) * half.y * depth, viewport.z);
    const Transform& t = GetTransform();
    return t.GetPosition() + t.GetRotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()),
            viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / static_cast<float>(std::max(1, PixelWidth())),
            screen.y / static_cast<float>(std::max(1, PixelHeight())), screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // Two points one unit of depth apart give the direction. They fan out in perspective, but
    // differ only along the forward axis in an orthographic view, so those rays are parallel.
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    const Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.0f});
    return {nearPoint, SafeNormalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
