/*
 * Builds capsule and box solids in world space, and bounds a turned box.
 */
#include "engine/physics/Shape.h"

#include <cmath>

namespace engine {

Shape Shape::MakeCapsule(const Vector3& a, const Vector3& b, float radius) {
    Shape s;
    s.kind = Kind::Capsule;
    s.center = (a + b) * 0.5f;
    s.p0 = a;
    s.p1 = b;
    s.radius = radius;
    return s;
}

Shape Shape::MakeBox(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
    Shape s;
    s.kind = Kind::Box;
    s.center = s.p0 = s.p1 = center;
    s.axes = glm::mat3_cast(glm::normalize(rotation));
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

Aabb Shape::GetBoxBounds() const {
    Vector3 e(0.0f);
    // Each axis adds its reach along x, y and z: half extents of 1 turned 45 degrees about z reach
    // 1.414 in x and y.
    for (int i = 0; i < 3; ++i)
        e += glm::abs(axes[i]) * halfExtents[i];
    return Aabb::FromCenterExtents(center, e);
}

}  // namespace engine
