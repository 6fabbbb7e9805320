#include "engine/physics/ContactSolver.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kBaumgarte = 0.2f;
constexpr float kSlop = 0.005f;

// A body that neither spins nor can be spun keeps zero angular velocity through the solve, so its
// angular terms are left out; that changes no result. The world is a body of zero weight and
// velocity, which impulses leave as it is.
template <typename M>
float EffectiveMass(const M& a, const M& b, const Vector3& rA, const Vector3& rB, const Vector3& dir) {
    float k = 0.0f;
    for (const auto& [m, r] : {std::pair<const M&, const Vector3&>{a, rA}, {b, rB}}) {
        float part = glm::dot(dir, m.weight * dir);
        if (m.turns) {
            const Vector3 rn = glm::cross(r, dir);
            part += glm::dot(rn, m.invInertia * rn);
        }
        k += part;
    }
    return k > 1e-9f ? 1.0f / k : 0.0f;
}

template <typename M>
Vector3 PointVelocity(const M& m, const Vector3& r) {
    return m.spins ? m.velocity + glm::cross(m.angularVelocity, r) : m.velocity;
}

template <typename M>
void Apply(M& m, const Vector3& r, const Vector3& impulse) {
    m.velocity += m.weight * impulse;
    if (m.turns) m.angularVelocity += m.invInertia * glm::cross(r, impulse);
}

void Tangents(const Vector3& n, Vector3& t1, Vector3& t2) {
    t1 = std::abs(n.x) > 0.57735f ? Vector3(n.y, -n.x, 0.0f) : Vector3(0.0f, n.z, -n.y);
    t1 = glm::normalize(t1);
    t2 = glm::cross(n, t1);
}

}  // namespace

void ContactSolver::Solve(std::vector<Body>& bodies, std::vector<Point>& points, float dt, int iterations,
                          float bounceThreshold) {
    motions_.resize(bodies.size() + 1);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Body& b = bodies[i];
        Motion& m = motions_[i];
        m.velocity = b.velocity;
        m.angularVelocity = b.angularVelocity;
        m.weight = b.invMass * b.linearMask;
        m.invInertia = b.invInertia;
        m.turns = b.invInertia != glm::mat3(0.0f);
        m.spins = m.turns || b.angularVelocity != Vector3(0.0f);
    }
    motions_.back() = Motion{};
    const auto world = static_cast<std::uint32_t>(bodies.size());
    auto index = [world](int i) { return i < 0 ? world : static_cast<std::uint32_t>(i); };

    rows_.resize(points.size());
    const float inverseDt = dt > 0.0f ? 1.0f / dt : 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Point& p = points[i];
        Row& r = rows_[i];
        r = Row{};
        r.a = index(p.a);
        r.b = index(p.b);
        const Motion& a = motions_[r.a];
        const Motion& b = motions_[r.b];
        r.normal = p.normal;
        r.rA = p.a >= 0 ? p.point - bodies[r.a].centerOfMass : Vector3(0.0f);
        r.rB = p.b >= 0 ? p.point - bodies[r.b].centerOfMass : Vector3(0.0f);
        r.massN = EffectiveMass(a, b, r.rA, r.rB, p.normal);
        p.relativeVelocity = PointVelocity(a, r.rA) - PointVelocity(b, r.rB);
        const float vn = glm::dot(p.relativeVelocity, p.normal);
        const Vector3 vt = p.relativeVelocity - p.normal * vn;
        r.friction = glm::length(vt) < 0.1f ? p.staticFriction : p.dynamicFriction;
        // Without friction the tangent impulses stay zero: no tangents are needed.
        if (r.friction != 0.0f) {
            Tangents(p.normal, r.t1, r.t2);
            r.massT1 = EffectiveMass(a, b, r.rA, r.rB, r.t1);
            r.massT2 = EffectiveMass(a, b, r.rA, r.rB, r.t2);
        }
        // A gap may close within the step; an overlap beyond the slop is pushed out gradually.
        r.target =
            p.depth < 0.0f ? p.depth * inverseDt : kBaumgarte * inverseDt * std::max(p.depth - kSlop, 0.0f);
        if (vn < -bounceThreshold) r.target = std::max(r.target, -p.bounciness * vn);
    }
    // A row whose impulse does not change leaves every velocity as it is, and an iteration in which
    // no impulse changes would be repeated exactly by the next: the solve stops there.
    for (int it = 0; it < iterations; ++it) {
        bool changed = false;
        for (Row& r : rows_) {
            if (r.massN == 0.0f) continue;
            Motion& a = motions_[r.a];
            Motion& b = motions_[r.b];
            if (r.friction != 0.0f) {
                // Friction, bounded by what the normal impulse allows; with no room and nothing held
                // it stays at zero.
                const float limit = r.friction * r.jn;
                for (int k = 0; k < 2; ++k) {
                    const Vector3& t = k == 0 ? r.t1 : r.t2;
                    float& acc = k == 0 ? r.jt1 : r.jt2;
                    const float mass = k == 0 ? r.massT1 : r.massT2;
                    if (mass == 0.0f || (limit == 0.0f && acc == 0.0f)) continue;
                    const Vector3 vrel = PointVelocity(a, r.rA) - PointVelocity(b, r.rB);
                    const float next = std::clamp(acc - mass * glm::dot(vrel, t), -limit, limit);
                    if (next == acc) continue;
                    changed = true;
                    const Vector3 impulse = t * (next - acc);
                    acc = next;
                    Apply(a, r.rA, impulse);
                    Apply(b, r.rB, -impulse);
                }
            }
            const Vector3 vrel = PointVelocity(a, r.rA) - PointVelocity(b, r.rB);
            const float next = std::max(r.jn + r.massN * (r.target - glm::dot(vrel, r.normal)), 0.0f);
            if (next == r.jn) continue;
            changed = true;
            const Vector3 impulse = r.normal * (next - r.jn);
            r.jn = next;
            Apply(a, r.rA, impulse);
            Apply(b, r.rB, -impulse);
        }
        if (!changed) break;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Row& r = rows_[i];
        points[i].normalImpulse = r.jn;
        points[i].impulse = r.normal * r.jn + r.t1 * r.jt1 + r.t2 * r.jt2;
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        bodies[i].velocity = motions_[i].velocity;
        bodies[i].angularVelocity = motions_[i].angularVelocity;
    }
}

}  // namespace engine
