#pragma once

#include <cstdint>

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"

namespace engine {

// A collider's solid in world space, as the geometry routines read it. Spheres and capsules are a
// core (a point or a segment p0-p1) grown by a radius; a box is a centre, three unit axes and
// half extents.
struct Shape {
    enum class Kind : std::uint8_t { Sphere, Capsule, Box };

    // Round shapes' fields first: what most tests read lies together.
    Kind kind = Kind::Sphere;
    float radius = 0.0f;
    Vector3 p0{0.0f};
    Vector3 p1{0.0f};
    Vector3 center{0.0f};
    glm::mat3 axes{1.0f};  // box axes as columns
    Vector3 halfExtents{0.0f};

    // Inline with the round bounds: every sphere cast makes one and asks its bounds.
    static Shape MakeSphere(const Vector3& center, float radius) {
        Shape s;
        s.center = s.p0 = s.p1 = center;
        s.radius = radius;
        return s;
    }
    static Shape MakeCapsule(const Vector3& a, const Vector3& b, float radius);
    static Shape MakeBox(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);

    bool IsBox() const { return kind == Kind::Box; }
    Aabb GetBounds() const {
        if (kind == Kind::Box) return GetBoxBounds();
        const Vector3 r(radius);
        return {glm::min(p0, p1) - r, glm::max(p0, p1) + r};
    }

  private:
    Aabb GetBoxBounds() const;
};

}  // namespace engine
