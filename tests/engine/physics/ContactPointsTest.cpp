#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <glm/geometric.hpp>

#include "engine/physics/Geometry.h"

namespace {

using engine::Shape;
using engine::Vector3;
namespace geometry = engine::geometry;

// The round-against-round contacts as they were first written (every closest point searched on
// its own, every candidate's distance through the root), to hold the faster path to the same bits.
namespace reference {

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 < geometry::kEpsilon) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

void SegmentSegment(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1, Vector3& onA,
                    Vector3& onB) {
    const Vector3 d1 = a1 - a0;
    const Vector3 d2 = b1 - b0;
    const Vector3 r = a0 - b0;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= geometry::kEpsilon && e <= geometry::kEpsilon) {
    } else if (a <= geometry::kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= geometry::kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > geometry::kEpsilon * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    onA = a0 + d1 * s;
    onB = b0 + d2 * t;
}

void AddContact(geometry::Contact* out, int& count, const geometry::Contact& c) {
    for (int i = 0; i < count; ++i) {
        if (glm::dot(out[i].point - c.point, out[i].point - c.point) < 1e-4f) {
            if (c.depth > out[i].depth) out[i] = c;
            return;
        }
    }
    if (count < geometry::kMaxContacts) {
        out[count++] = c;
        return;
    }
    int shallowest = 0;
    for (int i = 1; i < count; ++i)
        if (out[i].depth < out[shallowest].depth) shallowest = i;
    if (c.depth > out[shallowest].depth) out[shallowest] = c;
}

int CollideCores(const Shape& a, const Shape& b, float margin, geometry::Contact* out) {
    int count = 0;
    const float reach = a.radius + b.radius;
    auto add = [&](const Vector3& ca, const Vector3& cb) {
        const Vector3 diff = ca - cb;
        const float len = glm::length(diff);
        if (len > reach + margin) return;
        Vector3 n = len > geometry::kEpsilon ? diff / len : engine::SafeNormalize(a.center - b.center);
        if (n == Vector3(0.0f)) n = engine::kUp;
        const Vector3 onA = ca - n * a.radius;
        const Vector3 onB = cb + n * b.radius;
        AddContact(out, count, {(onA + onB) * 0.5f, n, reach - len});
    };
    Vector3 ca;
    Vector3 cb;
    SegmentSegment(a.p0, a.p1, b.p0, b.p1, ca, cb);
    add(ca, cb);
    if (a.kind == Shape::Kind::Capsule && b.kind == Shape::Kind::Capsule) {
        add(a.p0, ClosestOnSegment(a.p0, b.p0, b.p1));
        add(a.p1, ClosestOnSegment(a.p1, b.p0, b.p1));
        add(ClosestOnSegment(b.p0, a.p0, a.p1), b.p0);
        add(ClosestOnSegment(b.p1, a.p0, a.p1), b.p1);
    }
    return count;
}

}  // namespace reference

bool SameBits(const geometry::Contact& x, const geometry::Contact& y) {
    return std::memcmp(&x.point, &y.point, sizeof(Vector3)) == 0 &&
           std::memcmp(&x.normal, &y.normal, sizeof(Vector3)) == 0 &&
           std::memcmp(&x.depth, &y.depth, sizeof(float)) == 0;
}

// Random pairs of spheres and capsules in every arrangement the step meets: standing walkers side
// by side at the same or other heights, lying and tilted cores, ends meeting, coincident and
// zero-length cores, pairs right at the contact margin and far beyond it.
// Collide's points for a pair against the direct search's, to the bit; count is how many it gave.
::testing::AssertionResult SameAsDirectSearch(const Shape& a, const Shape& b, float margin, int& count) {
    geometry::Contact want[geometry::kMaxContacts];
    geometry::Contact got[geometry::kMaxContacts];
    const int expected = reference::CollideCores(a, b, margin, want);
    count = geometry::Collide(a, b, margin, got);
    if (count != expected) return ::testing::AssertionFailure() << count << " points, not " << expected;
    for (int k = 0; k < count; ++k)
        if (!SameBits(got[k], want[k])) return ::testing::AssertionFailure() << "point " << k << " differs";
    return ::testing::AssertionSuccess();
}

TEST(ContactPointsTest, RoundPairsGiveTheSameContactsAsTheDirectSearch) {
    std::mt19937 rng(19);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> positive(0.0f, 1.0f);
    auto vec = [&](float scale) { return Vector3(unit(rng), unit(rng), unit(rng)) * scale; };
    auto makeRound = [&](int kind, const Vector3& base, float height, float radius, const Vector3& tilt) {
        if (kind == 0) return Shape::MakeSphere(base, radius);
        return Shape::MakeCapsule(base, base + tilt * height, radius);
    };
    const float margin = 0.01f;
    int touching = 0;
    for (int i = 0; i < 60000; ++i) {
        const int arrangement = i % 6;
        const float r0 = 0.1f + 0.5f * positive(rng);
        const float r1 = arrangement == 5 ? 0.0f : 0.1f + 0.5f * positive(rng);
        const Vector3 origin = vec(arrangement == 4 ? 500.0f : 20.0f);
        Vector3 up(0.0f, 1.0f, 0.0f);
        Vector3 tiltA = up;
        Vector3 tiltB = up;
        if (arrangement == 1)
            tiltA = engine::SafeNormalize(vec(1.0f)), tiltB = engine::SafeNormalize(vec(1.0f));
        if (arrangement == 2) tiltA = tiltB = Vector3(1.0f, 0.0f, 0.0f);
        const float h0 = arrangement == 3 ? 0.0f : 2.0f * positive(rng);
        const float h1 = (i % 7 == 0) ? 0.0f : 2.0f * positive(rng);
        const Shape a = makeRound(i % 11 == 0 ? 0 : 1, origin, h0, r0, tiltA);
        // The other solid at a distance around the sum of the radii, along a random direction.
        Vector3 dir =
            engine::SafeNormalize(Vector3(unit(rng), arrangement == 0 ? 0.0f : unit(rng), unit(rng)));
        if (dir == Vector3(0.0f)) dir = Vector3(1.0f, 0.0f, 0.0f);
        const float gap = (r0 + r1) * (0.5f + positive(rng)) + (i % 13 == 0 ? margin : 0.0f);
        Vector3 at = origin + dir * gap + up * (i % 3 == 0 ? 0.0f : unit(rng));
        if (i % 17 == 0) at = a.p1;    // ends meeting
        if (i % 19 == 0) at = origin;  // one inside the other
        const Shape b = makeRound(i % 5 == 0 ? 0 : 1, at, h1, r1, tiltB);

        int count = 0;
        ASSERT_TRUE(SameAsDirectSearch(a, b, margin, count)) << "pair " << i;
        touching += count > 0 ? 1 : 0;
    }
    // Both outcomes are well represented.
    EXPECT_GT(touching, 20000);
    EXPECT_LT(touching, 58000);
}

// Standing capsules over the same heights, as a crowd of one kind of walker meets: side by side,
// overlapping, at the margin, beyond it, on one axis, about the origin (where coordinates are zero
// of either sign), far out, with equal and unequal radii and very short and long cores.
TEST(ContactPointsTest, StandingTwinsGiveTheSameContactsAsTheDirectSearch) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> positive(0.0f, 1.0f);
    const float margin = 0.02f;
    int touching = 0;
    for (int i = 0; i < 40000; ++i) {
        const float ra = 0.45f + (i % 3 == 0 ? 0.3f * positive(rng) : 0.0f);
        const float rb = i % 4 == 0 ? 0.45f : ra;
        const float lengths[] = {0.5f, 0.06f, 0.04f, 3.0f, 0.0f};
        const float length = lengths[i % 5];
        const float scale = i % 7 == 0 ? 900.0f : 25.0f;
        Vector3 base(unit(rng) * scale, i % 2 == 0 ? 0.45f : unit(rng) * 5.0f, unit(rng) * scale);
        if (i % 11 == 0) base.x = base.z = (i % 22 == 0) ? 0.0f : -0.0f;
        const float angle = 6.2831853f * positive(rng);
        const float gaps[] = {0.5f, 0.9f, 1.0f, 1.0f + positive(rng) * 0.05f, 2.0f, 0.0f};
        const float gap = (ra + rb) * gaps[i % 6] + (i % 13 == 0 ? margin : 0.0f);
        Vector3 other = base + Vector3(std::sin(angle), 0.0f, std::cos(angle)) * gap;
        if (i % 17 == 0) other.x = -0.0f;
        const Vector3 up(0.0f, length, 0.0f);
        const Shape a = Shape::MakeCapsule(base, base + up, ra);
        const Shape b = Shape::MakeCapsule(other, other + up, rb);

        int count = 0;
        ASSERT_TRUE(SameAsDirectSearch(a, b, margin, count)) << "pair " << i;
        touching += count > 0 ? 1 : 0;
    }
    EXPECT_GT(touching, 15000);
    EXPECT_LT(touching, 38000);
}

}  // namespace
