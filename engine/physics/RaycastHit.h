#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;

// One result of a cast: the collider touched, where, the surface normal there and the distance
// along the cast. A collider that overlaps the shape at its start has distance 0, the point of it
// nearest to the start, and the normal opposite to the cast direction. The collider reads null once
// it is destroyed, so a buffer of hits can be kept between frames.
struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;

    Collider* GetCollider() const { return collider.Get(); }
    Rigidbody* GetRigidbody() const;
};

}  // namespace engine
