/*
 * Holds a body's motion state and the requests made to it between physics steps. Setters clamp
 * their input to ranges the step can work with, and several wake the body when a change could set
 * it moving. Forces are not applied here: they add up in pending_, which the simulation turns into
 * velocity and clears at its next step. Enabling registers the body with the running world;
 * disabling or destroying it unregisters it through a weak pointer, which gives null once the
 * world is gone.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <limits>
#include "engine/content/ComponentRegistry.h"

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

STONETOWER_COMPONENT(Rigidbody, c) {
    c.Property("mass", &Rigidbody::GetMass, &Rigidbody::SetMass)
        .Property("drag", &Rigidbody::GetDrag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::GetAngularDrag, &Rigidbody::SetAngularDrag)
        .Property("useGravity", &Rigidbody::GetUseGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic)
        .Property("constraints", &Rigidbody::GetConstraints, &Rigidbody::SetConstraints)
        .Property("maxAngularVelocity", &Rigidbody::GetMaxAngularVelocity, &Rigidbody::SetMaxAngularVelocity);
}

Rigidbody::~Rigidbody() {
    if (auto world = world_.lock()) world->Unregister(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::CurrentIfRunning()) world->Register(*this);
}

void Rigidbody::OnDisable() {
    if (auto world = world_.lock()) world->Unregister(*this);
}

void Rigidbody::SetMass(float mass) {
    // The step divides by the mass, so zero and negative values are raised to a tiny positive one.
    mass_ = std::max(mass, 1e-7f);
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    // Only writing zero over zero skips the wake, so code that stops a resting body every frame
    // leaves it asleep.
    if (velocity != velocity_ || velocity != Vector3(0.0f)) WakeUp();
    velocity_ = velocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (angularVelocity != angularVelocity_ || angularVelocity != Vector3(0.0f)) WakeUp();
    angularVelocity_ = angularVelocity;
}

void Rigidbody::SetUseGravity(bool use) {
    if (use != useGravity_) WakeUp();
    useGravity_ = use;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic != isKinematic_) WakeUp();
    isKinematic_ = kinematic;
}

void Rigidbody::SetDrag(float drag) {
    // A negative drag would turn the step's factor 1 / (1 + drag * dt) into a gain.
    drag_ = std::max(0.0f, drag);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
}

void Rigidbody::SetConstraints(std::uint32_t constraints) {
    if (constraints != constraints_) WakeUp();
    constraints_ = constraints;
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = std::max(0.0f, radiansPerSecond);
}

void Rigidbody::SetSleepThreshold(float energy) {
    // At 0 the body does not fall asleep by itself, since its energy cannot be below 0.
    sleepThreshold_ = std::max(0.0f, energy);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (force == Vector3(0.0f)) return;
    switch (mode) {
        case ForceMode::Force:
            // The mass is divided out at once, so a later SetMass does not change this push: 10 on
            // a mass of 2 adds an acceleration of 5.
            pending_.acceleration += force / mass_;
            break;
        case ForceMode::Acceleration:
            pending_.acceleration += force;
            break;
        case ForceMode::Impulse:
            pending_.deltaV += force / mass_;
            break;
        case ForceMode::VelocityChange:
            pending_.deltaV += force;
            break;
    }
    pushed_ = true;
    WakeUp();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (torque == Vector3(0.0f)) return;
    switch (mode) {
        case ForceMode::Force:
            // Kept undivided: the inertia in world space depends on the rotation and is applied by
            // the step.
            pending_.torque += torque;
            break;
        case ForceMode::Acceleration:
            pending_.angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            pending_.angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            pending_.angularDeltaV += torque;
            break;
    }
    pushed_ = true;
    WakeUp();
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vector3 center = GetWorldCenterOfMass();
    // Distance from the blast to the body's surface, or to its centre when it has no collider.
    float distance = std::numeric_limits<float>::max();
    for (const Collider* c : colliders_)
        distance = std::min(distance, glm::length(c->ClosestPoint(position) - position));
    if (colliders_.empty()) distance = glm::length(center - position);
    if (radius > 0.0f && distance > radius) return;
    // With radius 10 and a surface 4 away, 1 - 4 / 10 leaves 0.6 of the force. The range is
    // measured from the true position; only the direction uses the lowered one.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    const Vector3 from = position - kUp * upwardsModifier;
    AddForce(SafeNormalize(center - from) * (force * falloff), mode);
}

void Rigidbody::Sleep() {
    velocity_ = angularVelocity_ = Vector3(0.0f);
    // Dropping the held pushes keeps an old force from acting when the body next wakes.
    pending_ = Pushes{};
    pushed_ = false;
    sleeping_ = true;
}

void Rigidbody::WakeUp() {
    sleeping_ = false;
    restTime_ = 0.0f;
}

Vector3 Rigidbody::GetPosition() const {
    return GetTransform().GetPosition();
}

Vector3 Rigidbody::GetWorldCenterOfMass() const {
    const Transform& t = GetTransform();
    // The local centre is the one stored by the last step, so later collider changes do not show
    // here yet.
    return t.GetPosition() + t.GetRotation() * localCenterOfMass_;
}

}  // namespace engine
