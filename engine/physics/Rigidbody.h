#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class Collider;
class PhysicsWorld;

// Makes its object move by the physics: velocity, gravity, forces, contacts with other colliders.
// The colliders on the object and its children (down to the next rigid body) are its shape. A
// kinematic body is moved only by code and pushes dynamic bodies without being pushed. A body at
// rest falls asleep with exactly zero velocity and wakes when touched, pushed or moved.
class Rigidbody final : public Component {
  public:
    ~Rigidbody() override;

    void OnEnable() override;
    void OnDisable() override;

    float GetMass() const { return mass_; }
    void SetMass(float mass);
    const Vector3& GetVelocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity);
    const Vector3& GetAngularVelocity() const { return angularVelocity_; }  // radians per second
    void SetAngularVelocity(const Vector3& angularVelocity);
    bool GetUseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    float GetDrag() const { return drag_; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    std::uint32_t GetConstraints() const { return constraints_; }
    void SetConstraints(std::uint32_t constraints);
    float GetMaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    // Mass-normalised kinetic energy below which a body may fall asleep.
    float GetSleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float energy);

    // Forces act at the centre of mass at the next physics step.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `position` (lowered by upwardsModifier, which lifts the push), falling off
    // linearly to nothing at `radius` from the body's nearest collider point; a radius of 0 means
    // full force at any distance.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const { return sleeping_; }
    void Sleep();
    void WakeUp();

    Vector3 GetPosition() const;
    Vector3 GetWorldCenterOfMass() const;

  private:
    friend class PhysicsWorld;
    friend class Simulation;

    float mass_ = 1.0f;
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    float sleepThreshold_ = 0.005f;
    std::uint32_t constraints_ = kConstraintsNone;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool sleeping_ = false;
    // Whether any push is held (pending_): most bodies take none, and the step then reads and
    // clears none of that memory (it adds the same zeros from a shared record).
    bool pushed_ = false;
    float restTime_ = 0.0f;

    // Mass properties, refreshed by the world from the attached colliders.
    Vector3 localCenterOfMass_{0.0f};
    Vector3 inertia_{1.0f};  // diagonal, in the body's frame
    // Where the world last put the body, to tell a move by code from its own motion.
    Vector3 lastPosition_{0.0f};
    Quaternion lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool placed_ = false;
    int solverIndex_ = -1;

    // Pending until the next step: velocity change per second (forces, accelerations) and at once
    // (impulses, velocity changes). Torques and angular impulses still need the inertia applied.
    // After the fields the step reads and writes every time, so those lie together: a pass over
    // the bodies reads two or three cache lines of each, not four.
    struct Pushes {
        Vector3 acceleration{0.0f};
        Vector3 deltaV{0.0f};
        Vector3 torque{0.0f};
        Vector3 angularAcceleration{0.0f};
        Vector3 angularImpulse{0.0f};
        Vector3 angularDeltaV{0.0f};
    };
    Pushes pending_;
    void ClearPushes() {
        if (!pushed_) return;
        pending_ = Pushes{};
        pushed_ = false;
    }

    std::vector<Collider*> colliders_;  // attached, kept by the world
    std::weak_ptr<PhysicsWorld> world_;
};

}  // namespace engine
