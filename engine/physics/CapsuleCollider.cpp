/*
 * Builds a world-space capsule from a local radius, height and axis. The setters clamp what they
 * store and then call ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include "engine/content/ComponentRegistry.h"

namespace engine {

STONETOWER_COMPONENT(CapsuleCollider, c) {
    c.Base<Collider>()
        .Property("radius", &CapsuleCollider::GetRadius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::GetHeight, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::GetDirection, &CapsuleCollider::SetDirection);
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::max(0.0f, height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

Shape CapsuleCollider::BuildShape() const {
    const Transform& t = GetTransform();
    const Vector3 s = glm::abs(t.GetLossyScale());
    const int k = direction_;
    // The two axes across the capsule's, without a division.
    static constexpr int kAcross[3][2] = {{1, 2}, {2, 0}, {0, 1}};
    // The section stays round under uneven scale, so the larger of the two scales across the axis
    // sets the radius.
    const float r = radius_ * std::max(s[kAcross[k][0]], s[kAcross[k][1]]);
    // Keeps the core from running backwards: height 1 with r 0.8 becomes 1.6, a sphere.
    const float h = std::max(height_ * s[k], 2.0f * r);
    Vector3 axis(0.0f);
    axis[k] = 1.0f;
    // From the centre to one end of the core: h 2 and r 0.5 give 0.5.
    const Vector3 along = t.GetRotation() * axis * (h * 0.5f - r);
    const Vector3 c = t.TransformPoint(GetCenter());
    return Shape::MakeCapsule(c - along, c + along, r);
}

}  // namespace engine
