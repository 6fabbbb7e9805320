#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <glm/geometric.hpp>

#include "engine/core/Math.h"
#include "engine/physics/Shape.h"

namespace engine::geometry {

// Closest-point, overlap, cast and contact routines over world-space shapes. Directions passed in
// are unit length; nothing here divides by a length that can be zero.

inline constexpr float kEpsilon = 1e-6f;

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
// The closest points of segments a0-a1 and b0-b1; returns their squared distance.
float SegmentSegment(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1, Vector3& onA,
                     Vector3& onB);
// The point of the solid box nearest to p (p itself when inside).
Vector3 ClosestOnBox(const Shape& box, const Vector3& p);
// The closest points of segment a-b and the solid box; returns their squared distance (0 when
// the segment enters the box). With `enough`, the first pair found at most that (squared) distance
// apart is given instead, for callers that only ask whether the two come that near.
float SegmentBox(const Vector3& a, const Vector3& b, const Shape& box, Vector3& onSegment, Vector3& onBox,
                 float enough = -1.0f);
// The point of the solid shape nearest to p (p itself when inside).
Vector3 ClosestPoint(const Shape& shape, const Vector3& p);

bool Overlap(const Shape& a, const Shape& b);

struct CastHit {
    float distance = 0.0f;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
};

// A ray from `origin` along unit `dir` up to maxDistance. An origin inside the shape hits at 0.
bool Raycast(const Shape& shape, const Vector3& origin, const Vector3& dir, float maxDistance, CastHit& hit);
// `moving` (a sphere or a box) swept along unit `dir` up to maxDistance against `target`. A shape
// overlapping at the start hits at distance 0 with the target's point nearest the start and the
// normal opposite to `dir`.
bool Sweep(const Shape& moving, const Vector3& dir, float maxDistance, const Shape& target, CastHit& hit);

// Sweeps within this of touching touch.
inline constexpr float kCastTolerance = 1e-4f;

// The point of a round shape's core nearest to p, given the core's vector ba = p1 - p0 and its
// squared length baba. `Round` is a Shape or any record with the same p0, p1 and radius.
template <typename Round>
inline Vector3 ClosestOnCore(const Round& round, const Vector3& ba, float baba, const Vector3& p) {
    if (baba < kEpsilon) return round.p0;
    return round.p0 + ba * std::clamp(glm::dot(p - round.p0, ba) / baba, 0.0f, 1.0f);
}

// A round shape's core vector p1 - p0 and its squared length, as a record keeps them or worked out.
template <typename Round>
inline Vector3 CoreVector(const Round& round) {
    if constexpr (requires { round.ba; })
        return round.ba;
    else
        return round.p1 - round.p0;
}
template <typename Round>
inline float CoreLengthSquared(const Round& round, const Vector3& ba) {
    if constexpr (requires { round.baba; })
        return round.baba;
    else
        return glm::dot(ba, ba);
}

// The part of SweepSphereRound after the start: the ray against the target (core p0-p1, radius
// targetRadius) grown by r; ba and baba are the core's vector and squared length.
bool SweepSphereRoundRay(const Vector3& o, float r, const Vector3& d, float maxDistance, const Vector3& p0,
                         const Vector3& p1, const Vector3& ba, float baba, float targetRadius, CastHit& hit);

// A sphere at `o` (radius r, possibly 0) swept along unit `d` up to maxDistance, as one record: a
// query that sweeps it against many targets passes it by one pointer.
struct SphereSweep {
    Vector3 o{0.0f};
    float r = 0.0f;
    Vector3 d{0.0f};
    float maxDistance = 0.0f;
};

// Sweep of a sphere against a sphere or capsule `target`: a ray against the target grown by r.
// Inline, as a query makes it for every candidate: most are settled by the start-overlap test (the
// same test Overlap makes, done once) or by lying beyond the reach of the sweep, which needs no
// ray. `Round` is a Shape or any record with the same p0, p1 and radius (the cast grid's copy of
// one, which also keeps the core's vector and squared length), so both give the same bits.
template <typename Round>
inline bool SweepSphereRound(const SphereSweep& s, const Round& target, CastHit& hit) {
    const Vector3& o = s.o;
    const Vector3& d = s.d;
    const float reach = s.r + target.radius;
    const Vector3 ba = CoreVector(target);
    const float baba = CoreLengthSquared(target, ba);
    const Vector3 q = ClosestOnCore(target, ba, baba, o);
    const Vector3 out = o - q;
    const float apart = glm::dot(out, out);
    if (apart <= reach * reach) {
        // The target's point nearest the start, as ClosestPoint finds it from the same q.
        const float r2 = target.radius * target.radius;
        hit = {0.0f, apart <= r2 ? o : q + out * (target.radius / std::sqrt(apart)), -d};
        return true;
    }
    if (!(s.maxDistance > 0.0f) || d == Vector3(0.0f)) return false;
    // Farther than the sweep can close: no ray test.
    const float within = reach + s.maxDistance + kCastTolerance;
    if (apart > within * within) return false;
    return SweepSphereRoundRay(o, s.r, d, s.maxDistance, target.p0, target.p1, ba, baba, target.radius, hit);
}
template <typename Round>
inline bool SweepSphereRound(const Vector3& o, float r, const Vector3& d, float maxDistance,
                             const Round& target, CastHit& hit) {
    return SweepSphereRound(SphereSweep{o, r, d, maxDistance}, target, hit);
}

#if defined(__SSE2__)
// The sum of a vector's first three lanes, in the order glm::dot adds them: (x + y) + z.
inline float SumOfThree(__m128 v) {
    const float x = _mm_cvtss_f32(v);
    const float y = _mm_cvtss_f32(_mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
    const float z = _mm_cvtss_f32(_mm_movehl_ps(v, v));
    return (x + y) + z;
}
#endif

// SweepSphereRound for a record laid out as the cast grid's items are: the core's start and the
// radius as four floats in a row, and the kept core vector and its squared length likewise. The
// start test, which settles most of a cast's candidates, works on the three coordinates at once:
// each lane makes the scalar operations in the scalar order (the sums of the dot products are
// scalar), so every field has the bits SweepSphereRound gives.
template <typename Round>
inline bool SweepSphereRoundPacked(const SphereSweep& s, const Round& target, CastHit& hit) {
#if defined(__SSE2__)
    static_assert(offsetof(Round, radius) == offsetof(Round, p0) + 3 * sizeof(float));
    static_assert(offsetof(Round, baba) == offsetof(Round, ba) + 3 * sizeof(float));
    static_assert(offsetof(SphereSweep, r) == offsetof(SphereSweep, o) + 3 * sizeof(float));
    // The fourth lanes (the radii, the squared length) go along unread.
    const __m128 o = _mm_loadu_ps(&s.o.x);
    const __m128 p0 = _mm_loadu_ps(&target.p0.x);
    const float baba = target.baba;
    __m128 q = p0;  // ClosestOnCore
    if (!(baba < kEpsilon)) {
        const __m128 ba = _mm_loadu_ps(&target.ba.x);
        const float t = std::clamp(SumOfThree(_mm_mul_ps(_mm_sub_ps(o, p0), ba)) / baba, 0.0f, 1.0f);
        q = _mm_add_ps(p0, _mm_mul_ps(ba, _mm_set1_ps(t)));
    }
    const __m128 out = _mm_sub_ps(o, q);
    const float apart = SumOfThree(_mm_mul_ps(out, out));
    const float reach = s.r + target.radius;
    if (apart <= reach * reach) {
        const float r2 = target.radius * target.radius;
        Vector3 point = s.o;
        if (!(apart <= r2)) {
            alignas(16) float v[4];
            _mm_store_ps(v, _mm_add_ps(q, _mm_mul_ps(out, _mm_set1_ps(target.radius / std::sqrt(apart)))));
            point = Vector3(v[0], v[1], v[2]);
        }
        hit = {0.0f, point, -s.d};
        return true;
    }
    if (!(s.maxDistance > 0.0f) || s.d == Vector3(0.0f)) return false;
    const float within = reach + s.maxDistance + kCastTolerance;
    if (apart > within * within) return false;
    return SweepSphereRoundRay(s.o, s.r, s.d, s.maxDistance, target.p0, target.p1, target.ba, baba,
                               target.radius, hit);
#else
    return SweepSphereRound(s, target, hit);
#endif
}

// One point of a contact between two solids: its normal pushes the first solid away from the
// second; depth is the overlap along it (negative: a gap smaller than the margin).
struct Contact {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float depth = 0.0f;
};
inline constexpr int kMaxContacts = 4;

// Contacts of a with b, when they are closer than `margin`; returns how many (at most kMaxContacts).
int Collide(const Shape& a, const Shape& b, float margin, Contact* out);
// Contacts of a with the ground plane y = height (normals up).
int CollidePlane(const Shape& a, float height, float margin, Contact* out);

}  // namespace engine::geometry
