#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 size{0.0f};

    Vector3 Extents() const { return size * 0.5f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }
    // Grows to take in the point.
    void Encapsulate(const Vector3& point);
    bool Contains(const Vector3& point) const;
    // The box around `size` placed by the matrix (rotated and scaled boxes grow to fit).
    static Bounds Around(const Matrix4& placement, const Vector3& localCenter, const Vector3& localSize);
};

}  // namespace engine
