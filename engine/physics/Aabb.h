/*
 * Keeps a box as its two corners and works out centre, half size and full size from them. The
 * tests include the faces, so boxes that merely touch still intersect.
 */
#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world space: what a collider covers.
struct Aabb {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    static Aabb FromCenterExtents(const Vector3& center, const Vector3& extents) {
        return {center - extents, center + extents};
    }
    Vector3 GetCenter() const { return (min + max) * 0.5f; }
    Vector3 GetExtents() const { return (max - min) * 0.5f; }
    Vector3 GetSize() const { return max - min; }

    bool Contains(const Vector3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    bool Intersects(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    // A default box is the point at the origin, so growing one from it takes the origin in too.
    void Encapsulate(const Aabb& o) {
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }
    // Moves every face outward: amount 0.5 turns a size of 2 into 3.
    void Expand(float amount) {
        min -= Vector3(amount);
        max += Vector3(amount);
    }
};

}  // namespace engine
