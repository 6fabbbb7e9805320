/*
 * Advances the bodies of a world by one time step. Each body is copied into a solver entry with
 * the same index in rows_, info_ and bodies_; pushes change the velocities there, the solver
 * corrects them at the contacts, and Integrate writes velocities and poses back. PrepareBodies
 * must run first, since it gives the bodies and their proxies the indices that the other passes
 * look up. Sleeping and kinematic bodies keep an entry but have no inverse mass, and a sleeper can
 * still be woken mid-step by a spring or a contact. The tables are members so their memory is
 * reused.
 */
#include "engine/physics/Simulation.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

namespace engine {
namespace {

// Seconds a body must stay below its sleep threshold without a break before Integrate puts it to
// sleep.
constexpr float kTimeToSleep = 0.4f;

// Gives 0 for a frozen world axis and 1 for a free one, to be multiplied into a velocity: with
// only Y frozen the mask is (1, 0, 1).
Vector3 LinearMask(std::uint32_t c) {
    return {(c & kFreezePositionX) ? 0.0f : 1.0f, (c & kFreezePositionY) ? 0.0f : 1.0f,
            (c & kFreezePositionZ) ? 0.0f : 1.0f};
}

Vector3 AngularMask(std::uint32_t c) {
    return {(c & kFreezeRotationX) ? 0.0f : 1.0f, (c & kFreezeRotationY) ? 0.0f : 1.0f,
            (c & kFreezeRotationZ) ? 0.0f : 1.0f};
}

// Centre of mass and diagonal inertia in the body's frame, from its solid colliders. A body that
// cannot turn never reads its inertia: with `turns` false it is left as it was.
void MassProperties(const Rigidbody& body, const std::vector<const Shape*>& shapes,
                    const Quaternion& rotation, const Vector3& origin, bool turns, Vector3& localCenter,
                    Vector3& inertia) {
    const float m = body.GetMass();
    const Quaternion inv = glm::inverse(rotation);
    // Triggers are left out of shapes, so a body with nothing but triggers also ends here. It gets
    // the inertia of a solid sphere of radius 0.5 (0.5 squared is the 0.25): a mass of 1 gives 0.1
    // on each axis.
    if (shapes.empty()) {
        localCenter = Vector3(0.0f);
        inertia = Vector3(0.4f * m * 0.25f);
        return;
    }
    if (shapes.size() == 1) {
        const Shape& s = *shapes.front();
        localCenter = inv * (s.center - origin);
        if (!turns) return;
        if (s.kind == Shape::Kind::Sphere) {
            inertia = Vector3(0.4f * m * s.radius * s.radius);
        } else if (s.kind == Shape::Kind::Box) {
            const Vector3 d = s.halfExtents * 2.0f;
            // Each axis takes the two sizes across it: a mass of 12 and half extents (0.5, 1, 0.5)
            // give sizes (1, 2, 1) and inertia (5, 2, 5).
            inertia =
                m / 12.0f * Vector3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
        } else {
            // A solid cylinder as long as the capsule, about its axis and across it.
            const Vector3 axis = glm::abs(inv * SafeNormalize(s.p1 - s.p0));
            const float r = s.radius;
            const float len = glm::length(s.p1 - s.p0) + 2.0f * r;
            const float along = 0.5f * m * r * r;
            const float across = m / 12.0f * (3.0f * r * r + len * len);
            // The axis weights choose between the two values. For mass 12, radius 0.5 and a core
            // of length 1 along y, len is 2, along is 1.5 and across is 4.75, which gives (4.75,
            // 1.5, 4.75).
            inertia = axis * along + (Vector3(1.0f) - axis) * across;
        }
    } else {
        // Several colliders count as one solid box around all their bounds, so the centre of mass
        // is the middle of that box, whatever the volume of each part.
        Aabb all = shapes.front()->GetBounds();
        for (const Shape* s : shapes)
            all.Encapsulate(s->GetBounds());
        localCenter = inv * (all.GetCenter() - origin);
        if (!turns) return;
        const Vector3 d = all.GetSize();
        inertia = m / 12.0f * Vector3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
    }
    // WorldInverseInertia divides by these values, so a very small or flat shape must not leave a
    // zero.
    inertia = glm::max(inertia, Vector3(1e-6f));
}

// Turns the body-frame inertia into a world-space inverse as R * (1 / I) * transpose(R). Masking
// on both sides clears the row and the column of a frozen axis, so an impulse can neither turn the
// body about it nor leak through it into the free axes.
glm::mat3 WorldInverseInertia(const Quaternion& rotation, const Vector3& inertia,
                              const Vector3& angularMask) {
    // Every rotation frozen (an upright walker): the masks clear the whole product.
    if (angularMask == Vector3(0.0f)) return glm::mat3(0.0f);
    const glm::mat3 r = glm::mat3_cast(rotation);
    glm::mat3 inv = r * glm::mat3(glm::scale(glm::mat4(1.0f), 1.0f / inertia)) * glm::transpose(r);
    const glm::mat3 mask = glm::mat3(glm::scale(glm::mat4(1.0f), angularMask));
    return mask * inv * mask;
}

}  // namespace

// The index is the one PrepareBodies stored; -1 means there is no body to move, and callers treat
// that side as fixed.
int Simulation::IndexOf(const Rigidbody* body) const {
    return body == nullptr ? -1 : body->solverIndex_;
}

// Wakes a sleeper in the middle of FindContacts, after the pushes were applied. PrepareBodies gave
// it zero inverse mass and inertia, so both are restored here or the solver could not move it. It
// enters the solver with zero velocity, and gravity reaches it only in the next step. An index of
// -1 and kinematic bodies are left alone.
void Simulation::Wake(int index) {
    if (index < 0) return;
    BodyInfo& info = info_[static_cast<std::size_t>(index)];
    if (info.awake || info.body->IsKinematic()) return;
    info.body->WakeUp();
    info.awake = true;
    ContactSolver::Body& b = bodies_[static_cast<std::size_t>(index)];
    const Rigidbody& body = *info.body;
    b.invMass = 1.0f / body.mass_;
    b.invInertia =
        WorldInverseInertia(body.GetTransform().GetRotation(), body.inertia_, AngularMask(body.constraints_));
}

void Simulation::Step(PhysicsWorld& world, float dt) {
    // Without springs a body's pushes depend on nothing but the body: they are applied in the
    // same pass that reads it.
    const bool springs = !world.Joints().empty();
    // With springs the pushes must wait, because each spring adds its force to the same pending
    // record that Push reads and clears.
    PrepareBodies(world, !springs, dt);
    if (springs) ApplyForces(world, dt);
    FindContacts(world);
    const auto& s = world.GetSettings();
    solver_.Solve(bodies_, points_, dt, s.solverIterations, s.bounceThreshold);
    // The pairs' impulses and points are read from the solved points by the dispatch that follows,
    // and only for the calls it makes.
    ContactTracker& tracker = world.Tracker();
    // Each report's first and count index into points_, which stays filled until the next
    // FindContacts clears it.
    tracker.SetStepPoints(points_);
    for (const PendingReport& r : reports_)
        tracker.TouchSolid(r.key, r.a, r.b, r.first, r.count);
    reports_.clear();
    Integrate(world, dt);
}

// Rows hold raw pointers and proxy ids, so they are valid only while the world's change count
// stays the same. The proxies of all bodies lie in one flat list: if body 0 has 2 live ones and
// body 1 has 3, row 1 starts at 2 with a count of 3.
void Simulation::RefreshRows(PhysicsWorld& world) {
    if (rowsMade_ == world.BodyChanges()) return;
    rowsMade_ = world.BodyChanges();
    const auto& list = world.Bodies();
    rows_.resize(list.size());
    proxyIds_.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Rigidbody& body = *list[i];
        BodyRow& row = rows_[i];
        row.body = &body;
        row.transform = &body.GetTransform();
        row.firstProxy = static_cast<std::uint32_t>(proxyIds_.size());
        for (const Collider* c : body.colliders_)
            if (world.IsLive(c->proxy_)) proxyIds_.push_back(c->proxy_);
        row.proxyCount = static_cast<std::uint32_t>(proxyIds_.size()) - row.firstProxy;
    }
}

void Simulation::PrepareBodies(PhysicsWorld& world, bool push, float dt) {
    RefreshRows(world);
    const Vector3 gravity = world.GetSettings().gravity;
    // Every field of both tables is written below: they keep their memory from step to step.
    info_.resize(rows_.size());
    bodies_.resize(rows_.size());
    std::vector<const Shape*>& shapes = shapes_;
    auto& proxies = world.Proxies();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const BodyRow& row = rows_[i];
        Rigidbody& body = *row.body;
        if (body.solverIndex_ != static_cast<int>(i)) body.solverIndex_ = static_cast<int>(i);
        const Transform& t = *row.transform;
        const Vector3 position = t.GetPosition();
        const Quaternion rotation = t.GetRotation();
        // Moved by code since the last step: it may no longer rest where it was.
        if (body.placed_ && (position != body.lastPosition_ || rotation != body.lastRotation_)) body.WakeUp();
        shapes.clear();
        // The proxy's trigger flag is the collider's (read again whenever it is set).
        for (std::uint32_t k = 0; k < row.proxyCount; ++k) {
            PhysicsWorld::Proxy& p = proxies[static_cast<std::size_t>(proxyIds_[row.firstProxy + k])];
            // Set for triggers too, since FindContacts needs to know which body a trigger belongs
            // to; only solid shapes go on to the mass properties.
            p.solverIndex = static_cast<int>(i);
            p.dynamic = !body.IsKinematic();
            if (!p.trigger) shapes.push_back(&p.shape);
        }
        const bool turns = (body.constraints_ & kFreezeRotation) != kFreezeRotation;
        MassProperties(body, shapes, rotation, position, turns, body.localCenterOfMass_, body.inertia_);

        BodyInfo& info = info_[i];
        info.body = &body;
        // Read after the wake-up above, so a sleeper moved by code takes part in this very step.
        info.awake = !body.IsKinematic() && !body.IsSleeping();
        ContactSolver::Body& b = bodies_[i];
        // Needs the local centre that MassProperties has just refreshed.
        b.centerOfMass = position + rotation * body.localCenterOfMass_;
        b.velocity = body.velocity_;
        b.angularVelocity = body.angularVelocity_;
        b.linearMask = LinearMask(body.constraints_);
        if (info.awake) {
            b.invMass = 1.0f / body.mass_;
            b.invInertia = WorldInverseInertia(rotation, body.inertia_, AngularMask(body.constraints_));
        } else {
            // Zero inverse mass makes the body immovable to the solver. Push also takes it as the
            // sign that a body woken since then still needs its mass.
            b.invMass = 0.0f;
            b.invInertia = glm::mat3(0.0f);
            b.velocity = b.angularVelocity = Vector3(0.0f);
        }
        if (push) Push(i, gravity, dt);
    }
}

void Simulation::ApplyForces(PhysicsWorld& world, float dt) {
    const Vector3 gravity = world.GetSettings().gravity;
    // Springs first: they read the velocities as the step found them.
    for (SpringJoint* joint : world.Joints()) {
        const int a = IndexOf(joint->GetComponent<Rigidbody>());
        // A joint without an indexed body of its own is skipped, while a missing connected body
        // only means that the far end is fixed.
        if (a < 0) continue;
        const int b = IndexOf(joint->GetConnectedBody());
        const Vector3 pa = joint->WorldAnchor();
        const Vector3 pb = joint->WorldConnectedAnchor();
        const Vector3 d = pb - pa;
        const float length = glm::length(d);
        // Positive when too long, negative when too short, zero while slack. With limits 1 and 3,
        // a length of 3.5 gives 0.5, 0.8 gives -0.2, and 2 gives no force, not even damping.
        float stretch = 0.0f;
        if (length > joint->GetMaxDistance()) stretch = length - joint->GetMaxDistance();
        if (length < joint->GetMinDistance()) stretch = length - joint->GetMinDistance();
        if (stretch == 0.0f) continue;
        const Vector3 dir = SafeNormalize(d);
        const Vector3 va = info_[static_cast<std::size_t>(a)].body->velocity_;
        const Vector3 vb = b >= 0 ? info_[static_cast<std::size_t>(b)].body->velocity_ : Vector3(0.0f);
        // A positive value pulls the first body towards the second. Spring 100, stretch 0.5,
        // damper 2 and ends parting at 1 give 50 + 2 = 52.
        const Vector3 force =
            dir * (joint->GetSpring() * stretch + joint->GetDamper() * glm::dot(vb - va, dir));
        // AddForce wakes the body, so a force shorter than 1e-6 is dropped rather than keeping a
        // settled body awake.
        if (glm::dot(force, force) < 1e-12f) continue;
        info_[static_cast<std::size_t>(a)].body->AddForce(force);
        if (b >= 0) info_[static_cast<std::size_t>(b)].body->AddForce(-force);
    }
    // Runs after all joints, so a body held by several springs gets the sum of their forces in one
    // push.
    for (std::size_t i = 0; i < info_.size(); ++i)
        Push(i, gravity, dt);
}

void Simulation::Push(std::size_t i, const Vector3& gravity, float dt) {
    Rigidbody& body = *info_[i].body;
    // The awake flag was taken before the springs ran, and AddForce may have woken the body since.
    if (!body.IsSleeping() && !body.IsKinematic() && !info_[i].awake) info_[i].awake = true;  // by a spring
    ContactSolver::Body& b = bodies_[i];
    if (info_[i].awake && b.invMass == 0.0f) {
        b.invMass = 1.0f / body.mass_;
        b.invInertia = WorldInverseInertia(body.GetTransform().GetRotation(), body.inertia_,
                                           AngularMask(body.constraints_));
    }
    if (!info_[i].awake) {
        // Kinematic and sleeping bodies take no pushes: nothing may pile up for later.
        body.ClearPushes();
        return;
    }
    // A body that holds no push adds the zeros it would hold.
    static const Rigidbody::Pushes kNone;
    const Rigidbody::Pushes& p = body.pushed_ ? body.pending_ : kNone;
    // Impulses and velocity changes enter whole, while accelerations and gravity are scaled by dt:
    // from rest, gravity of -10 over 0.02 s gives -0.2.
    Vector3 v = b.velocity + p.deltaV + (p.acceleration + (body.useGravity_ ? gravity : Vector3(0.0f))) * dt;
    const glm::mat3 invI = b.invInertia;
    // Only torques and angular impulses pass through the inverse inertia; the other two are
    // already changes of angular velocity.
    Vector3 w = b.angularVelocity + invI * (p.angularImpulse + p.torque * dt) + p.angularDeltaV +
                p.angularAcceleration * dt;
    body.ClearPushes();
    // In this form the factor stays between 0 and 1, so even a huge drag cannot reverse the
    // motion: drag 5 over 0.02 s gives 1 / 1.1, about 0.91.
    v *= 1.0f / (1.0f + body.drag_ * dt);
    w *= 1.0f / (1.0f + body.angularDrag_ * dt);
    v *= LinearMask(body.constraints_);
    w *= AngularMask(body.constraints_);
    const float speed = glm::length(w);
    // Shortens the spin but keeps its axis: a speed of 14 with a limit of 7 is halved.
    if (speed > body.maxAngularVelocity_) w *= body.maxAngularVelocity_ / speed;
    // Only the solver entry changes. body.velocity_ keeps its value from before the step until
    // Integrate, and the wake test in FindContacts relies on that.
    b.velocity = v;
    b.angularVelocity = w;
}

void Simulation::FindContacts(PhysicsWorld& world) {
    points_.clear();
    reports_.clear();
    auto& proxies = world.Proxies();
    auto& hash = world.Broadphase();
    const auto& settings = world.GetSettings();
    const auto& layers = world.GetLayerMatrix();
    ContactTracker& tracker = world.Tracker();
    tracker.SetGroundLayer(settings.groundLayer);
    // One buffer for all pairs: addReport must copy the contacts out before the next pair
    // overwrites them.
    geometry::Contact contacts[geometry::kMaxContacts];

    auto addReport = [&](std::uint64_t key, Collider* a, Collider* b, int ia, int ib,
                         const PhysicMaterial& mb, int count) {
        const PhysicMaterial& ma = a->GetMaterial();
        // The start is taken before the points are added: with 6 points stored and 4 contacts,
        // this report gets first 6 and the next one starts at 10. The second collider may be null
        // (the ground), which is why its material comes as an argument.
        reports_.push_back(
            {key, a, b, static_cast<std::uint32_t>(points_.size()), static_cast<std::uint32_t>(count)});
        ContactSolver::Point p;
        p.a = ia;
        p.b = ib;
        p.staticFriction = PhysicMaterial::CombinedStaticFriction(ma, mb);
        p.dynamicFriction = PhysicMaterial::CombinedDynamicFriction(ma, mb);
        p.bounciness = PhysicMaterial::CombinedBounciness(ma, mb);
        for (int k = 0; k < count; ++k) {
            const geometry::Contact& c = contacts[k];
            p.point = c.point;
            p.normal = c.normal;
            p.depth = c.depth;
            points_.push_back(p);
        }
    };

    // The proxies' body places and kinds were set by PrepareBodies: a pair reads no body.
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        if (!world.IsLive(static_cast<int>(i))) continue;
        PhysicsWorld::Proxy& pa = proxies[i];
        const int ia = pa.solverIndex;
        // A solid without a body starts no search of its own; it is found by the searches of the
        // bodies near it.
        if (ia < 0 && !pa.trigger) continue;
        // Only colliders on layers that meet this one's are visited. The layer is read from the
        // broad phase's bit for it, beside the box the query reads, not from the proxy's far end.
        const int id = static_cast<int>(i);
        const int layer = std::countr_zero(hash.GetBits(id));
        hash.Query(hash.GetBounds(id), layers.MaskFor(layer), [&](int j) {
            if (j == static_cast<int>(i)) return;
            PhysicsWorld::Proxy& pb = proxies[static_cast<std::size_t>(j)];
            const int ib = pb.solverIndex;
            if (ia >= 0 && ia == ib) return;  // one body
            // Two active proxies find each other, so only the one with the lower serial handles
            // the pair: 3 and 8 are handled from 3 and skipped from 8. A solid without a body does
            // not search, so its pairs must be taken whatever the serials.
            const bool otherActive = ib >= 0 || pb.trigger;
            if (otherActive && pb.serial < pa.serial) return;  // seen from the other side
            const std::uint64_t key = ContactTracker::Key(pa.serial, pb.serial);
            // Triggers branch off before the sleep test, so their overlap is tested again each
            // step, and they add no points to the solver.
            if (pa.trigger || pb.trigger) {
                if (ia < 0 && ib < 0) return;  // two static volumes never meet
                if (geometry::Overlap(pa.shape, pb.shape))
                    tracker.TouchTrigger(key, pa.collider, pb.collider);
                return;
            }
            if (!pa.dynamic && !pb.dynamic) return;
            // With neither side awake the solver has nothing to move, so the pair is passed to
            // Keep instead of being tested again.
            if (!IsAwake(ia) && !IsAwake(ib)) {
                tracker.Keep(key);
                return;
            }
            const int count = geometry::Collide(pa.shape, pb.shape, PhysicsWorld::kContactMargin, contacts);
            if (count == 0) return;
            // A moving body wakes a sleeping one it touches.
            for (auto [mover, sleeper] : {std::pair{ia, ib}, std::pair{ib, ia}}) {
                if (!IsAwake(mover) || sleeper < 0 || IsAwake(sleeper)) continue;
                const Rigidbody* m = info_[static_cast<std::size_t>(mover)].body;
                // Uses the mover's velocity from before this step's gravity, so a body resting on
                // a sleeper does not wake it by weight alone. With a threshold of 0.005 the mover
                // must be faster than 0.1.
                if (0.5f * glm::dot(m->velocity_, m->velocity_) > m->sleepThreshold_) Wake(sleeper);
            }
            addReport(key, pa.collider, pb.collider, ia, ib, pb.collider->GetMaterial(), count);
        });
    }

    if (!settings.groundEnabled) return;
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        if (!world.IsLive(static_cast<int>(i))) continue;
        PhysicsWorld::Proxy& p = proxies[i];
        if (!p.dynamic || p.trigger) continue;
        if (!layers.Collides(p.layer, settings.groundLayer)) continue;
        // The ground plane has no proxy, so 0 takes the place of the second serial.
        const std::uint64_t key = ContactTracker::Key(p.serial, 0);
        const int ia = p.solverIndex;
        if (!IsAwake(ia)) {
            tracker.Keep(key);
            continue;
        }
        const int count =
            geometry::CollidePlane(p.shape, settings.groundHeight, PhysicsWorld::kContactMargin, contacts);
        // The ground has no collider and no body, hence null and -1; friction and bounce come from
        // the settings.
        if (count > 0) addReport(key, p.collider, nullptr, ia, -1, settings.groundMaterial, count);
    }
}

void Simulation::Integrate(PhysicsWorld& world, float dt) {
    for (std::size_t i = 0; i < info_.size(); ++i) {
        Rigidbody& body = *info_[i].body;
        const BodyRow& row = rows_[i];
        Transform& t = *row.transform;
        if (!info_[i].awake) {
            // The pose is recorded for bodies at rest too, so PrepareBodies can tell in the next
            // step whether code has moved them.
            body.lastPosition_ = t.GetPosition();
            body.lastRotation_ = t.GetRotation();
            body.placed_ = true;
            continue;
        }
        ContactSolver::Body& b = bodies_[i];
        const Vector3 linearMask = LinearMask(body.constraints_);
        const Vector3 v = b.velocity * linearMask;
        const Vector3 w = b.angularVelocity * AngularMask(body.constraints_);
        body.velocity_ = v;
        body.angularVelocity_ = w;

        const Vector3 oldPosition = t.GetPosition();
        Quaternion rotation = t.GetRotation();
        if (w != Vector3(0.0f)) {
            const Quaternion spin(0.0f, w.x, w.y, w.z);
            // First-order step of the rotation, with the spin in world axes on the left;
            // normalizing removes the length it adds. From no rotation, 2 rad/s over 0.02 s adds
            // 0.02 to the vector part, a turn of about 0.04 rad.
            rotation = glm::normalize(rotation + spin * rotation * (0.5f * dt));
        }
        const Vector3 center = b.centerOfMass + v * dt;
        // The centre of mass moves in a straight line and the object's origin is found back from
        // it, so a spinning body turns about its centre of mass and not about its origin.
        Vector3 position = center - rotation * body.localCenterOfMass_;
        // Frozen axes stay exactly where they were.
        for (int k = 0; k < 3; ++k)
            if (linearMask[k] == 0.0f) position[k] = oldPosition[k];
        const bool turned = w != Vector3(0.0f);
        const bool moved = position != oldPosition;
        if (turned) t.SetRotation(rotation);
        if (moved) t.SetPosition(position);
        if (t.GetParent() == nullptr && !turned) {
            // A root keeps what it was set to exactly: no need to read it back.
            body.lastPosition_ = moved ? position : oldPosition;
            body.lastRotation_ = rotation;
        } else {
            // A pose read back through a parent can differ by rounding from the one set.
            // PrepareBodies compares exactly and would take the difference for a move by code,
            // waking the body each step.
            body.lastPosition_ = t.GetPosition();
            body.lastRotation_ = t.GetRotation();
        }
        body.placed_ = true;
        for (std::uint32_t k = 0; k < row.proxyCount; ++k)
            world.RefreshProxy(proxyIds_[row.firstProxy + k]);

        // At rest long enough: asleep, with exactly zero velocity.
        float energy = 0.5f * glm::dot(v, v);
        if (w != Vector3(0.0f)) {
            // The inertia is diagonal only in the body's frame, so the spin is turned into it
            // first. Dividing by the mass puts this part in the same units as the linear one.
            const Vector3 local = glm::inverse(rotation) * w;
            energy += 0.5f * glm::dot(local, body.inertia_ * local) / body.mass_;
        }
        if (energy < body.sleepThreshold_) {
            // At 0.02 s a step this takes about 20 calm steps in a row; a single step at or above
            // the threshold starts the count again.
            body.restTime_ += dt;
            if (body.restTime_ >= kTimeToSleep) body.Sleep();
        } else {
            body.restTime_ = 0.0f;
        }
    }
}

}  // namespace engine
