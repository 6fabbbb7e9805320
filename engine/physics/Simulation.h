#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/ContactTracker.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;
struct Shape;

// One physics step over a world: forces and springs, contacts found through the broad phase and
// solved, bodies moved and written back to their transforms, bodies at rest put to sleep, and the
// touching pairs reported to the contact tracker.
class Simulation {
  public:
    void Step(PhysicsWorld& world, float dt);

  private:
    struct BodyInfo {
        Rigidbody* body = nullptr;
        bool awake = false;  // moves this step (dynamic, not sleeping)
    };
    // A body as the step finds it, kept from step to step until the world's bodies or their
    // colliders change: its transform and its colliders' proxies, without a walk through the
    // body's and colliders' objects.
    struct BodyRow {
        Rigidbody* body = nullptr;
        Transform* transform = nullptr;
        std::uint32_t firstProxy = 0;  // into proxyIds_
        std::uint32_t proxyCount = 0;
    };

    // Makes rows_ again when the world's bodies or their colliders changed since.
    void RefreshRows(PhysicsWorld& world);
    // With push also applies each body's pushes over the step (Push).
    void PrepareBodies(PhysicsWorld& world, bool push, float dt);
    void ApplyForces(PhysicsWorld& world, float dt);
    // Body i's pushes, gravity and drag into its velocities; a spring may have woken it.
    void Push(std::size_t i, const Vector3& gravity, float dt);
    void FindContacts(PhysicsWorld& world);
    void Integrate(PhysicsWorld& world, float dt);
    int IndexOf(const Rigidbody* body) const;
    bool IsAwake(int index) const { return index >= 0 && info_[static_cast<std::size_t>(index)].awake; }
    void Wake(int index);

    std::vector<BodyRow> rows_;
    std::vector<int> proxyIds_;
    std::uint64_t rowsMade_ = 0;  // the world's BodyChanges() when rows_ was made
    std::vector<BodyInfo> info_;
    std::vector<ContactSolver::Body> bodies_;
    std::vector<ContactSolver::Point> points_;
    std::vector<const Shape*> shapes_;  // one body's solid colliders, kept for its memory
    // A solid pair found, and its points in points_.
    struct PendingReport {
        std::uint64_t key;
        Collider* a;
        Collider* b;  // null: the ground plane
        std::uint32_t first;
        std::uint32_t count;
    };
    std::vector<PendingReport> reports_;
    ContactSolver solver_;
};

}  // namespace engine
