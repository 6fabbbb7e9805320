#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

// One point where two colliders touch; the normal points toward the collider receiving the call.
struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float separation = 0.0f;  // negative while they overlap
};

// A contact handed to OnCollisionEnter/Stay/Exit: the other collider (and its rigid body), the
// relative velocity of the two at the contact's start and its points. The collider is null for the
// ground plane. Valid during the call only.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    int layer = 0;  // the other side's layer (the ground's when `collider` is null)
    Vector3 relativeVelocity{0.0f};
    Vector3 impulse{0.0f};
    std::vector<ContactPoint> contacts;

    bool IsGround() const { return collider == nullptr; }
    // The other collider's object and transform; null for the ground plane.
    SceneObject* GetGameObject() const;
    Transform* GetTransform() const;
};

}  // namespace engine
