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
float MassPart(const M& m, const Vector3& r, const Vector3& dir) {
    float part = glm::dot(dir, ContactSolver::ToVector(m.weight) * dir);
    if (m.turns) {
        const Vector3 rn = glm::cross(r, dir);
        part += glm::dot(rn, m.invInertia * rn);
    }
    return part;
}

template <typename M>
float EffectiveMass(const M& a, const M& b, const Vector3& rA, const Vector3& rB, const Vector3& dir) {
    float k = 0.0f;
    k += MassPart(a, rA, dir);
    k += MassPart(b, rB, dir);
    return k > 1e-9f ? 1.0f / k : 0.0f;
}

// EffectiveMass between two bodies that do not turn: the angular terms left out, the same sums.
// Inline: every point of a crowd's solve makes one, and the call cost a third of it.
template <typename M>
[[gnu::always_inline]] inline float StillMass(const M& a, const M& b, const Vector3& dir) {
    float k = 0.0f;
    k += glm::dot(dir, ContactSolver::ToVector(a.weight) * dir);
    k += glm::dot(dir, ContactSolver::ToVector(b.weight) * dir);
    return k > 1e-9f ? 1.0f / k : 0.0f;
}

template <typename M>
Vector3 PointVelocity(const M& m, const Vector3& r) {
    const Vector3 v = ContactSolver::ToVector(m.velocity);
    return m.spins ? v + glm::cross(m.angularVelocity, r) : v;
}

template <typename M>
void Apply(M& m, const Vector3& r, const Vector3& impulse) {
    m.velocity += m.weight * ContactSolver::ToLanes(impulse);
    if (m.turns) m.angularVelocity += m.invInertia * glm::cross(r, impulse);
}

void Tangents(const Vector3& n, Vector3& t1, Vector3& t2) {
    t1 = std::abs(n.x) > 0.57735f ? Vector3(n.y, -n.x, 0.0f) : Vector3(0.0f, n.z, -n.y);
    t1 = glm::normalize(t1);
    t2 = glm::cross(n, t1);
}

// A frictionless point between bodies that do not turn, on either loop's copy of the two bodies
// (anything with `velocity` and `weight` lanes). Without branches: a zero change adds zero. True
// when the impulse changed.
template <typename RowT, typename BodyT>
bool SolveSimpleRow(RowT& r, BodyT& a, BodyT& b) {
    using Lanes = ContactSolver::Lanes;
    const Lanes along = (a.velocity - b.velocity) * r.normal;
    const float dot = along[0] + along[1] + along[2];  // as glm::dot adds
    const float next = std::max(r.jn + r.massN * (r.target - dot), 0.0f);
    const float change = next - r.jn;
    const Lanes impulse = r.normal * change;
    r.jn = next;
    a.velocity += a.weight * impulse;
    b.velocity += b.weight * -impulse;
    return change != 0.0f;
}

}  // namespace

void ContactSolver::Solve(std::vector<Body>& bodies, std::vector<Point>& points, float dt, int iterations,
                          float bounceThreshold) {
    if (bodies.size() + 1 <= 0x10000 &&
        std::none_of(bodies.begin(), bodies.end(),
                     [](const Body& b) {
                         return b.invInertia != glm::mat3(0.0f) || b.angularVelocity != Vector3(0.0f);
                     }) &&
        SolvePacked(bodies, points, dt, iterations, bounceThreshold))
        return;
    motions_.resize(bodies.size() + 1);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Body& b = bodies[i];
        Motion& m = motions_[i];
        m.velocity = ToLanes(b.velocity);
        m.angularVelocity = b.angularVelocity;
        m.weight = ToLanes(b.invMass * b.linearMask);
        m.invInertia = b.invInertia;
        m.turns = b.invInertia != glm::mat3(0.0f);
        m.spins = m.turns || b.angularVelocity != Vector3(0.0f);
    }
    motions_.back() = Motion{};
    const auto world = static_cast<std::uint32_t>(bodies.size());
    auto index = [world](int i) { return i < 0 ? world : static_cast<std::uint32_t>(i); };

    rows_.clear();
    std::size_t simpleRows = 0;
    extras_.resize(points.size());
    extraUsed_.resize(points.size());
    const float inverseDt = dt > 0.0f ? 1.0f / dt : 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Point& p = points[i];
        // Worked out here and kept only where something reads it again: a frictionless point
        // between bodies that do not spin needs none of it.
        RowExtra x;
        Row r;
        r.a = index(p.a);
        r.b = index(p.b);
        r.point = static_cast<std::uint32_t>(i);
        const Motion& a = motions_[r.a];
        const Motion& b = motions_[r.b];
        r.normal = ToLanes(p.normal);
        if (a.spins || b.spins) {
            x.rA = p.a >= 0 ? p.point - bodies[r.a].centerOfMass : Vector3(0.0f);
            x.rB = p.b >= 0 ? p.point - bodies[r.b].centerOfMass : Vector3(0.0f);
            r.massN = EffectiveMass(a, b, x.rA, x.rB, p.normal);
            p.relativeVelocity = PointVelocity(a, x.rA) - PointVelocity(b, x.rB);
        } else {
            // Neither side turns or spins: the lever arms play no part (they stay zero), and the
            // mass and velocity are those terms with the angular ones left out.
            r.massN = StillMass(a, b, p.normal);
            p.relativeVelocity = ToVector(a.velocity) - ToVector(b.velocity);
        }
        const float vn = glm::dot(p.relativeVelocity, p.normal);
        // Frictionless on both counts: no need to tell sliding from sticking.
        if (p.staticFriction == 0.0f && p.dynamicFriction == 0.0f) {
            x.friction = 0.0f;
        } else {
            const Vector3 vt = p.relativeVelocity - p.normal * vn;
            x.friction = glm::length(vt) < 0.1f ? p.staticFriction : p.dynamicFriction;
        }
        // Without friction the tangent impulses stay zero: no tangents are needed.
        if (x.friction != 0.0f) {
            Tangents(p.normal, x.t1, x.t2);
            x.massT1 = EffectiveMass(a, b, x.rA, x.rB, x.t1);
            x.massT2 = EffectiveMass(a, b, x.rA, x.rB, x.t2);
        }
        // A gap may close within the step; an overlap beyond the slop is pushed out gradually.
        r.target =
            p.depth < 0.0f ? p.depth * inverseDt : kBaumgarte * inverseDt * std::max(p.depth - kSlop, 0.0f);
        if (vn < -bounceThreshold) r.target = std::max(r.target, -p.bounciness * vn);
        r.simple = x.friction == 0.0f && !a.spins && !b.spins;
        extraUsed_[i] = r.simple ? 0 : 1;
        if (!r.simple) extras_[i] = x;
        // A point no impulse can act on (both sides immovable along its normal) is left out.
        if (r.massN == 0.0f) continue;
        rows_.push_back(r);
        simpleRows += r.simple ? 1 : 0;
    }
    // A row whose impulse does not change leaves every velocity as it is, and an iteration in which
    // no impulse changes would be repeated exactly by the next: the solve stops there.
    // The packed rows name bodies in 16 bits; a larger table takes the mixed loop (same results).
    if (simpleRows == rows_.size() && motions_.size() <= 0x10000) {
        SolveSimple(iterations);
        iterations = 0;
    }
    for (int it = 0; it < iterations; ++it) {
        bool changed = false;
        for (Row& r : rows_) {
            Motion& a = motions_[r.a];
            Motion& b = motions_[r.b];
            if (r.simple) {
                changed |= SolveSimpleRow(r, a, b);
                continue;
            }
            RowExtra& x = extras_[r.point];
            if (x.friction != 0.0f) {
                // Friction, bounded by what the normal impulse allows; with no room and nothing held
                // it stays at zero.
                const float limit = x.friction * r.jn;
                for (int k = 0; k < 2; ++k) {
                    const Vector3& t = k == 0 ? x.t1 : x.t2;
                    float& acc = k == 0 ? x.jt1 : x.jt2;
                    const float mass = k == 0 ? x.massT1 : x.massT2;
                    if (mass == 0.0f || (limit == 0.0f && acc == 0.0f)) continue;
                    const Vector3 vrel = PointVelocity(a, x.rA) - PointVelocity(b, x.rB);
                    const float next = std::clamp(acc - mass * glm::dot(vrel, t), -limit, limit);
                    if (next == acc) continue;
                    changed = true;
                    const Vector3 impulse = t * (next - acc);
                    acc = next;
                    Apply(a, x.rA, impulse);
                    Apply(b, x.rB, -impulse);
                }
            }
            const Vector3 normal = ToVector(r.normal);
            const Vector3 vrel = PointVelocity(a, x.rA) - PointVelocity(b, x.rB);
            const float next = std::max(r.jn + r.massN * (r.target - glm::dot(vrel, normal)), 0.0f);
            if (next == r.jn) continue;
            changed = true;
            const Vector3 impulse = normal * (next - r.jn);
            r.jn = next;
            Apply(a, x.rA, impulse);
            Apply(b, x.rB, -impulse);
        }
        if (!changed) break;
    }
    impulses_.assign(points.size(), 0.0f);
    for (const Row& r : rows_)
        impulses_[r.point] = r.jn;
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i].normalImpulse = impulses_[i];
        if (extraUsed_[i] != 0) {
            const RowExtra& x = extras_[i];
            points[i].impulse = points[i].normal * impulses_[i] + x.t1 * x.jt1 + x.t2 * x.jt2;
        } else {
            // The same sum with the zero tangent terms it would add (a -0 still turns +0).
            const Vector3 none(0.0f);
            points[i].impulse = points[i].normal * impulses_[i] + none + none;
        }
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        bodies[i].velocity = ToVector(motions_[i].velocity);
        bodies[i].angularVelocity = motions_[i].angularVelocity;
    }
}

bool ContactSolver::SolvePacked(std::vector<Body>& bodies, std::vector<Point>& points, float dt,
                                int iterations, float bounceThreshold) {
    hot_.resize(bodies.size() + 1);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        hot_[i] = {ToLanes(bodies[i].velocity), ToLanes(bodies[i].invMass * bodies[i].linearMask)};
    hot_.back() = Hot{};
    const auto world = static_cast<std::uint16_t>(bodies.size());
    auto index = [world](int i) { return i < 0 ? world : static_cast<std::uint16_t>(i); };
    packed_.clear();
    packedPoints_.clear();
    const float inverseDt = dt > 0.0f ? 1.0f / dt : 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Point& p = points[i];
        if (p.staticFriction != 0.0f || p.dynamicFriction != 0.0f) return false;
        // As Solve sets up a frictionless row between bodies that do not spin.
        PackedRow r;
        r.a = index(p.a);
        r.b = index(p.b);
        const Hot& a = hot_[r.a];
        const Hot& b = hot_[r.b];
        r.normal = ToLanes(p.normal);
        r.massN = StillMass(a, b, p.normal);
        p.relativeVelocity = ToVector(a.velocity) - ToVector(b.velocity);
        const float vn = glm::dot(p.relativeVelocity, p.normal);
        r.target =
            p.depth < 0.0f ? p.depth * inverseDt : kBaumgarte * inverseDt * std::max(p.depth - kSlop, 0.0f);
        if (vn < -bounceThreshold) r.target = std::max(r.target, -p.bounciness * vn);
        if (r.massN == 0.0f) continue;
        packed_.push_back(r);
        packedPoints_.push_back(static_cast<std::uint32_t>(i));
    }
    for (int it = 0; it < iterations; ++it) {
        bool changed = false;
        for (PackedRow& r : packed_) {
            changed |= SolveSimpleRow(r, hot_[r.a], hot_[r.b]);
        }
        if (!changed) break;
    }
    impulses_.assign(points.size(), 0.0f);
    for (std::size_t i = 0; i < packed_.size(); ++i)
        impulses_[packedPoints_[i]] = packed_[i].jn;
    const Vector3 none(0.0f);
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i].normalImpulse = impulses_[i];
        points[i].impulse = points[i].normal * impulses_[i] + none + none;  // as Solve adds the tangents
    }
    // Angular velocities stay as they came: zero, as nothing spins.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        bodies[i].velocity = ToVector(hot_[i].velocity);
    return true;
}

void ContactSolver::SolveSimple(int iterations) {
    // Only what the rows read, packed: a walking crowd's bodies in a third of the memory, its rows
    // in two thirds.
    hot_.resize(motions_.size());
    for (std::size_t i = 0; i < motions_.size(); ++i)
        hot_[i] = {motions_[i].velocity, motions_[i].weight};
    packed_.resize(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        packed_[i] = {
            r.normal, static_cast<std::uint16_t>(r.a), static_cast<std::uint16_t>(r.b), r.massN, r.target,
            r.jn};
    }
    for (int it = 0; it < iterations; ++it) {
        bool changed = false;
        for (PackedRow& r : packed_) {
            changed |= SolveSimpleRow(r, hot_[r.a], hot_[r.b]);
        }
        if (!changed) break;
    }
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i].jn = packed_[i].jn;
    for (std::size_t i = 0; i < motions_.size(); ++i)
        motions_[i].velocity = hot_[i].velocity;
}

}  // namespace engine
