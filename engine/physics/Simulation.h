#pragma once

#include <vector>

#include "engine/physics/ContactSolver.h"
#include "engine/physics/ContactTracker.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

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

    void PrepareBodies(PhysicsWorld& world);
    void ApplyForces(PhysicsWorld& world, float dt);
    void FindContacts(PhysicsWorld& world);
    void Integrate(PhysicsWorld& world, float dt);
    int IndexOf(const Rigidbody* body) const;
    bool IsAwake(int index) const { return index >= 0 && info_[static_cast<std::size_t>(index)].awake; }
    void Wake(int index);

    std::vector<BodyInfo> info_;
    std::vector<ContactSolver::Body> bodies_;
    std::vector<ContactSolver::Point> points_;
    struct PendingReport {
        std::uint64_t key;
        ContactTracker::Report report;
        std::size_t first;
        std::size_t count;
    };
    std::vector<PendingReport> reports_;
    ContactSolver solver_;
};

}  // namespace engine
