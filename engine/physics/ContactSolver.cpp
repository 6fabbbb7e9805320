#include "engine/physics/ContactSolver.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kBaumgarte = 0.2f;
constexpr float kSlop = 0.005f;

float EffectiveMass(const ContactSolver::Body* a, const ContactSolver::Body* b, const Vector3& rA,
                    const Vector3& rB, const Vector3& dir) {
    float k = 0.0f;
    if (a != nullptr) {
        const Vector3 ra = glm::cross(rA, dir);
        k += a->invMass * glm::dot(dir, a->linearMask * dir) + glm::dot(ra, a->invInertia * ra);
    }
    if (b != nullptr) {
        const Vector3 rb = glm::cross(rB, dir);
        k += b->invMass * glm::dot(dir, b->linearMask * dir) + glm::dot(rb, b->invInertia * rb);
    }
    return k > 1e-9f ? 1.0f / k : 0.0f;
}

Vector3 PointVelocity(const ContactSolver::Body* body, const Vector3& r) {
    return body == nullptr ? Vector3(0.0f) : body->velocity + glm::cross(body->angularVelocity, r);
}

void Apply(ContactSolver::Body* body, const Vector3& r, const Vector3& impulse) {
    if (body == nullptr) return;
    body->velocity += body->invMass * body->linearMask * impulse;
    body->angularVelocity += body->invInertia * glm::cross(r, impulse);
}

void Tangents(const Vector3& n, Vector3& t1, Vector3& t2) {
    t1 = std::abs(n.x) > 0.57735f ? Vector3(n.y, -n.x, 0.0f) : Vector3(0.0f, n.z, -n.y);
    t1 = glm::normalize(t1);
    t2 = glm::cross(n, t1);
}

}  // namespace

void ContactSolver::Solve(std::vector<Body>& bodies, std::vector<Point>& points, float dt, int iterations,
                          float bounceThreshold) {
    auto body = [&bodies](int i) { return i < 0 ? nullptr : &bodies[static_cast<std::size_t>(i)]; };
    rows_.assign(points.size(), Row{});
    const float inverseDt = dt > 0.0f ? 1.0f / dt : 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Point& p = points[i];
        Row& r = rows_[i];
        Body* a = body(p.a);
        Body* b = body(p.b);
        r.rA = a != nullptr ? p.point - a->centerOfMass : Vector3(0.0f);
        r.rB = b != nullptr ? p.point - b->centerOfMass : Vector3(0.0f);
        Tangents(p.normal, r.t1, r.t2);
        r.massN = EffectiveMass(a, b, r.rA, r.rB, p.normal);
        r.massT1 = EffectiveMass(a, b, r.rA, r.rB, r.t1);
        r.massT2 = EffectiveMass(a, b, r.rA, r.rB, r.t2);
        p.relativeVelocity = PointVelocity(a, r.rA) - PointVelocity(b, r.rB);
        const float vn = glm::dot(p.relativeVelocity, p.normal);
        const Vector3 vt = p.relativeVelocity - p.normal * vn;
        r.friction = glm::length(vt) < 0.1f ? p.staticFriction : p.dynamicFriction;
        // A gap may close within the step; an overlap beyond the slop is pushed out gradually.
        r.target =
            p.depth < 0.0f ? p.depth * inverseDt : kBaumgarte * inverseDt * std::max(p.depth - kSlop, 0.0f);
        if (vn < -bounceThreshold) r.target = std::max(r.target, -p.bounciness * vn);
        p.normalImpulse = 0.0f;
        p.impulse = Vector3(0.0f);
    }
    for (int it = 0; it < iterations; ++it) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            Point& p = points[i];
            Row& r = rows_[i];
            if (r.massN == 0.0f) continue;
            Body* a = body(p.a);
            Body* b = body(p.b);
            // Friction, bounded by what the normal impulse allows.
            const float limit = r.friction * p.normalImpulse;
            for (int k = 0; k < 2; ++k) {
                const Vector3& t = k == 0 ? r.t1 : r.t2;
                float& acc = k == 0 ? r.jt1 : r.jt2;
                const float mass = k == 0 ? r.massT1 : r.massT2;
                if (mass == 0.0f) continue;
                const Vector3 vrel = PointVelocity(a, r.rA) - PointVelocity(b, r.rB);
                const float next = std::clamp(acc - mass * glm::dot(vrel, t), -limit, limit);
                const Vector3 impulse = t * (next - acc);
                acc = next;
                Apply(a, r.rA, impulse);
                Apply(b, r.rB, -impulse);
            }
            const Vector3 vrel = PointVelocity(a, r.rA) - PointVelocity(b, r.rB);
            const float next =
                std::max(p.normalImpulse + r.massN * (r.target - glm::dot(vrel, p.normal)), 0.0f);
            const Vector3 impulse = p.normal * (next - p.normalImpulse);
            p.normalImpulse = next;
            Apply(a, r.rA, impulse);
            Apply(b, r.rB, -impulse);
        }
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i].impulse = points[i].normal * points[i].normalImpulse + rows_[i].t1 * rows_[i].jt1 +
                            rows_[i].t2 * rows_[i].jt2;
}

}  // namespace engine
