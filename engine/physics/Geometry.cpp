#include "engine/physics/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include <glm/geometric.hpp>

namespace engine::geometry {
namespace {

constexpr int kMaxAdvances = 64;

// ClosestOnSegment given the segment's vector ab = b - a and its squared length.
Vector3 ClosestOnSegmentOf(const Vector3& p, const Vector3& a, const Vector3& ab, float len2) {
    if (len2 < kEpsilon) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// SegmentSegment's closest points given each segment's vector (d1 = a1 - a0, d2 = b1 - b0) and
// squared length (a, e).
void SegmentSegmentOf(const Vector3& a0, const Vector3& d1, float a, const Vector3& b0, const Vector3& d2,
                      float e, Vector3& onA, Vector3& onB) {
    const Vector3 r = a0 - b0;
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) {
        // Two points.
    } else if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > kEpsilon * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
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

bool SameBits(const Vector3& x, const Vector3& y) {
    return std::memcmp(&x, &y, sizeof(Vector3)) == 0;
}

Vector3 ToLocal(const Shape& box, const Vector3& p) {
    return glm::transpose(box.axes) * (p - box.center);
}

Vector3 ToWorld(const Shape& box, const Vector3& local) {
    return box.center + box.axes * local;
}

float Radius(const Shape& s) {
    return s.IsBox() ? 0.0f : s.radius;
}

// The box's extent along unit axis l.
float ProjectedRadius(const Shape& box, const Vector3& l) {
    return box.halfExtents.x * std::abs(glm::dot(box.axes[0], l)) +
           box.halfExtents.y * std::abs(glm::dot(box.axes[1], l)) +
           box.halfExtents.z * std::abs(glm::dot(box.axes[2], l));
}

// The 15 separating-axis candidates of two boxes; degenerate cross products are skipped.
int BoxAxes(const Shape& a, const Shape& b, std::array<Vector3, 15>& axes) {
    int n = 0;
    for (int i = 0; i < 3; ++i)
        axes[n++] = a.axes[i];
    for (int i = 0; i < 3; ++i)
        axes[n++] = b.axes[i];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Vector3 c = glm::cross(a.axes[i], b.axes[j]);
            const float len = glm::length(c);
            if (len > 1e-4f) axes[n++] = c / len;
        }
    }
    return n;
}

// Smallest overlap of two boxes over the separating axes, with the axis oriented from b to a.
float BoxBoxOverlap(const Shape& a, const Shape& b, Vector3& axis) {
    std::array<Vector3, 15> axes;
    const int n = BoxAxes(a, b, axes);
    const Vector3 d = a.center - b.center;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
        const Vector3& l = axes[static_cast<std::size_t>(i)];
        const float dist = glm::dot(d, l);
        float overlap = ProjectedRadius(a, l) + ProjectedRadius(b, l) - std::abs(dist);
        // Prefer face axes: an edge axis wins only when clearly smaller, which keeps resting
        // boxes on face contacts.
        if (i >= 6) overlap = overlap * 1.05f + 1e-3f;
        if (overlap < best) {
            best = overlap;
            axis = dist < 0.0f ? -l : l;
        }
    }
    return best;
}

bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
    const Vector3 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    if (cc > 0.0f && b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

// First entry of a ray that starts outside a capsule (segment pa-pb with ba = pb - pa, baba its
// squared length, not nearly 0) into it.
bool RayCapsuleFromOutside(const Vector3& o, const Vector3& d, const Vector3& pa, const Vector3& pb,
                           const Vector3& ba, float baba, float r, float& t) {
    float best = std::numeric_limits<float>::infinity();
    const Vector3 oa = o - pa;
    const float bard = glm::dot(ba, d);
    const float baoa = glm::dot(ba, oa);
    const float a = baba - bard * bard;
    if (a > kEpsilon * baba) {
        const float b = baba * glm::dot(d, oa) - baoa * bard;
        const float c = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
        const float h = b * b - a * c;
        // The capsule lies inside the infinite cylinder around its axis: missing that misses it,
        // and entering the cylinder beside the segment enters the capsule there, before either cap.
        if (h < 0.0f) return false;
        const float tc = (-b - std::sqrt(h)) / a;
        const float y = baoa + tc * bard;
        if (tc >= 0.0f && y > 0.0f && y < baba) {
            t = tc;
            return true;
        }
    }
    float tc = 0.0f;
    if (RaySphere(o, d, pa, r, tc)) best = std::min(best, tc);
    if (RaySphere(o, d, pb, r, tc)) best = std::min(best, tc);
    if (!std::isfinite(best)) return false;
    t = best;
    return true;
}

// First entry of a ray into a capsule (or a sphere when the segment has no length).
bool RayCapsule(const Vector3& o, const Vector3& d, const Vector3& pa, const Vector3& pb, float r, float& t) {
    const Vector3 ba = pb - pa;
    const float baba = glm::dot(ba, ba);
    if (baba < kEpsilon) return RaySphere(o, d, pa, r, t);
    const Vector3 q = ClosestOnSegment(o, pa, pb);
    if (glm::dot(o - q, o - q) <= r * r) {
        t = 0.0f;
        return true;
    }
    return RayCapsuleFromOutside(o, d, pa, pb, ba, baba, r, t);
}

}  // namespace

bool SweepSphereRoundRay(const Vector3& o, float r, const Vector3& d, float maxDistance, const Vector3& p0,
                         const Vector3& p1, const Vector3& ba, float baba, float targetRadius, CastHit& hit) {
    const float reach = r + targetRadius;
    float t = 0.0f;
    const bool found = baba < kEpsilon ? RaySphere(o, d, p0, reach, t)
                                       : RayCapsuleFromOutside(o, d, p0, p1, ba, baba, reach, t);
    if (!found || t > maxDistance) return false;
    const Vector3 c = o + d * t;
    // ClosestOnCore's arithmetic, on the core as given.
    const Vector3 onCore =
        baba < kEpsilon ? p0 : p0 + ba * std::clamp(glm::dot(c - p0, ba) / baba, 0.0f, 1.0f);
    Vector3 n = SafeNormalize(c - onCore);
    if (n == Vector3(0.0f)) n = -d;
    hit = {t, c - n * r, n};
    return true;
}

namespace {

bool RayBox(const Shape& box, const Vector3& o, const Vector3& d, float maxDistance, CastHit& hit) {
    const Vector3 lo = ToLocal(box, o);
    const Vector3 ld = glm::transpose(box.axes) * d;
    float tmin = 0.0f;
    float tmax = maxDistance;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float h = box.halfExtents[i];
        if (std::abs(ld[i]) < kEpsilon) {
            if (lo[i] < -h || lo[i] > h) return false;
            continue;
        }
        float t1 = (-h - lo[i]) / ld[i];
        float t2 = (h - lo[i]) / ld[i];
        float s = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    hit.distance = tmin;
    hit.point = o + d * tmin;
    hit.normal = axis < 0 ? -d : box.axes[axis] * sign;
    return true;
}

// A sphere (radius r, possibly 0) swept against a box by conservative advancement: each step
// closes the gap along the current separating normal, so it never passes the first touch.
bool SweepSphereBox(const Vector3& o, float r, const Vector3& d, float maxDistance, const Shape& box,
                    CastHit& hit) {
    float t = 0.0f;
    for (int i = 0; i < kMaxAdvances; ++i) {
        const Vector3 c = o + d * t;
        const Vector3 q = ClosestOnBox(box, c);
        const Vector3 diff = c - q;
        const float len = glm::length(diff);
        const float gap = len - r;
        const Vector3 n = len > kEpsilon ? diff / len : -d;
        if (gap <= kCastTolerance) {
            hit = {t, q, n};
            return true;
        }
        const float closing = -glm::dot(d, n);
        if (closing <= kEpsilon) return false;
        t += gap / closing;
        if (t > maxDistance) return false;
    }
    return false;
}

// A box swept against a sphere or capsule core by conservative advancement.
// The first step tells whether they overlap where the box starts (`overlap`, nothing else set).
bool SweepBoxCore(const Shape& box, const Vector3& d, float maxDistance, const Shape& target, CastHit& hit,
                  bool& overlap) {
    // The spheres inside and around the box settle most pairs before the exact test: a core
    // reaching the inner one touches the box; one the outer cannot reach within the sweep misses it.
    const Vector3 h = box.halfExtents;
    const Vector3 nearest = ClosestOnSegment(box.center, target.p0, target.p1);
    const Vector3 off = box.center - nearest;
    const float apart = glm::dot(off, off);
    const float inner = (target.radius + std::min({h.x, h.y, h.z})) * (1.0f - 1e-4f);
    if (apart <= inner * inner) {
        overlap = true;
        return true;
    }
    const bool moving = maxDistance > 0.0f && d != Vector3(0.0f);
    const float outer = target.radius + glm::length(h) + (moving ? maxDistance : 0.0f) + kCastTolerance;
    if (apart > outer * outer) {
        overlap = false;
        return false;
    }
    // In the box's frame: the core's point nearest the centre lying clearly within the radius of
    // the box touches it; a standing box that a whole core lies clearly beyond a face of, by more
    // than the radius, misses it. Only pairs near the surface need the exact distance; the margin
    // keeps well clear of its rounding.
    const float tolerance =
        1e-5f * (1.0f + std::max({std::abs(box.center.x), std::abs(box.center.y), std::abs(box.center.z)}) +
                 h.x + h.y + h.z + target.radius + maxDistance);
    if (target.radius > tolerance) {
        const Vector3 local = ToLocal(box, nearest);
        const Vector3 beyond = glm::max(glm::abs(local) - h, Vector3(0.0f));
        const float within = target.radius - tolerance;
        if (glm::dot(beyond, beyond) <= within * within) {
            overlap = true;
            return true;
        }
        if (!moving) {
            const Vector3 a = ToLocal(box, target.p0);
            const Vector3 b = ToLocal(box, target.p1);
            const float reach = target.radius + tolerance;
            for (int i = 0; i < 3; ++i) {
                if (std::min(a[i], b[i]) - h[i] > reach || -h[i] - std::max(a[i], b[i]) > reach) {
                    overlap = false;
                    return false;
                }
            }
        }
    }
    Shape moved = box;
    float t = 0.0f;
    for (int i = 0; i < kMaxAdvances; ++i) {
        moved.center = box.center + d * t;
        Vector3 onSeg;
        Vector3 onBox;
        const float apart = SegmentBox(target.p0, target.p1, moved, onSeg, onBox);
        if (i == 0) {
            overlap = apart <= target.radius * target.radius;
            if (overlap || !(maxDistance > 0.0f) || d == Vector3(0.0f)) return overlap;
        }
        const Vector3 diff = onSeg - onBox;
        const float len = glm::length(diff);
        const float gap = len - target.radius;
        const Vector3 n = len > kEpsilon ? diff / len : d;
        if (gap <= kCastTolerance) {
            hit = {t, onSeg - n * target.radius, -n};
            return true;
        }
        const float closing = glm::dot(d, n);
        if (closing <= kEpsilon) return false;
        t += gap / closing;
        if (t > maxDistance) return false;
    }
    return false;
}

// Two boxes, one moving, by the times at which their projections meet on each separating axis.
bool SweepBoxBox(const Shape& a, const Vector3& d, float maxDistance, const Shape& b, CastHit& hit) {
    std::array<Vector3, 15> axes;
    const int n = BoxAxes(a, b, axes);
    float enter = 0.0f;
    float exit = maxDistance;
    Vector3 normal = -d;
    for (int i = 0; i < n; ++i) {
        const Vector3& l = axes[static_cast<std::size_t>(i)];
        const float gap = glm::dot(b.center - a.center, l);
        const float reach = ProjectedRadius(a, l) + ProjectedRadius(b, l);
        const float v = glm::dot(d, l);
        if (std::abs(v) < kEpsilon) {
            if (std::abs(gap) > reach) return false;
            continue;
        }
        float t0 = (gap - reach) / v;
        float t1 = (gap + reach) / v;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            normal = v > 0.0f ? -l : l;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    hit.distance = enter;
    hit.normal = normal;
    hit.point = ClosestOnBox(b, a.center + d * enter);
    return true;
}

void AddContact(Contact* out, int& count, const Contact& c) {
    for (int i = 0; i < count; ++i) {
        if (glm::dot(out[i].point - c.point, out[i].point - c.point) < 1e-4f) {
            if (c.depth > out[i].depth) out[i] = c;
            return;
        }
    }
    if (count < kMaxContacts) {
        out[count++] = c;
        return;
    }
    // Full: replace the shallowest.
    int shallowest = 0;
    for (int i = 1; i < count; ++i)
        if (out[i].depth < out[shallowest].depth) shallowest = i;
    if (c.depth > out[shallowest].depth) out[shallowest] = c;
}

// Two standing capsules over the same heights (walkers of one kind on the ground): both cores
// upright, of one length between 0.05 and 1,000, ends at the same heights below 1,000, everything
// finite. For such a pair the cores' closest points are their lower ends, and of the general
// search's four end candidates the last two repeat the first two (the same distance, a point
// within rounding of theirs, so they merge and change nothing): the pair needs two candidates.
bool UprightTwins(const Shape& a, const Shape& b, float limit) {
    if (a.kind != Shape::Kind::Capsule || b.kind != Shape::Kind::Capsule) return false;
    if (a.p0.x != a.p1.x || a.p0.z != a.p1.z || b.p0.x != b.p1.x || b.p0.z != b.p1.z) return false;
    if (a.p0.y != b.p0.y || a.p1.y != b.p1.y) return false;
    const float h = a.p1.y - a.p0.y;
    if (!(h > 0.05f && h < 1e3f && a.p0.y > -1e3f && a.p1.y < 1e3f && limit < 1e30f)) return false;
    return std::abs(a.p0.x) < 1e30f && std::abs(a.p0.z) < 1e30f && std::abs(b.p0.x) < 1e30f &&
           std::abs(b.p0.z) < 1e30f;
}

int CollideCores(const Shape& a, const Shape& b, float margin, Contact* out) {
    int count = 0;
    const float reach = a.radius + b.radius;
    const float limit = reach + margin;
    // Pairs whose squared distance lies clearly beyond the limit's square (well above its
    // rounding) are dropped before the root: the root's own test would drop them too.
    const float farSq = limit * limit * (1.0f + 1e-5f);
    auto add = [&](const Vector3& ca, const Vector3& cb) {
        const Vector3 diff = ca - cb;
        const float lenSq = glm::dot(diff, diff);
        if (lenSq > farSq) return;
        const float len = std::sqrt(lenSq);
        if (len > limit) return;
        Vector3 n = len > kEpsilon ? diff / len : SafeNormalize(a.center - b.center);
        if (n == Vector3(0.0f)) n = kUp;
        const Vector3 onA = ca - n * a.radius;
        const Vector3 onB = cb + n * b.radius;
        AddContact(out, count, {(onA + onB) * 0.5f, n, reach - len});
    };
    // Each core's vector and squared length, worked out once for every closest-point search.
    const Vector3 da = a.p1 - a.p0;
    const float aa = glm::dot(da, da);
    const Vector3 db = b.p1 - b.p0;
    const float bb = glm::dot(db, db);
    if (UprightTwins(a, b, limit)) {
        // The segment search's answer for parallel cores, s = t = 0, with its exact bits.
        add(a.p0 + da * 0.0f, b.p0 + db * 0.0f);
        add(a.p1, ClosestOnSegmentOf(a.p1, b.p0, db, bb));
        return count;
    }
    Vector3 ca;
    Vector3 cb;
    SegmentSegmentOf(a.p0, da, aa, b.p0, db, bb, ca, cb);
    add(ca, cb);
    // Lying capsules side by side touch along a line: their ends give the second point.
    if (a.kind == Shape::Kind::Capsule && b.kind == Shape::Kind::Capsule) {
        const Vector3 nearA0 = ClosestOnSegmentOf(a.p0, b.p0, db, bb);
        // Parallel cores (standing units) often give a's first end as the closest pair: the same
        // contact added twice in a row changes nothing.
        if (!SameBits(ca, a.p0) || !SameBits(cb, nearA0)) add(a.p0, nearA0);
        add(a.p1, ClosestOnSegmentOf(a.p1, b.p0, db, bb));
        add(ClosestOnSegmentOf(b.p0, a.p0, da, aa), b.p0);
        add(ClosestOnSegmentOf(b.p1, a.p0, da, aa), b.p1);
    }
    return count;
}

// A core point c (radius r) against a box: normal pushes the core out of the box.
bool CorePointBox(const Vector3& c, float r, const Shape& box, float margin, Contact& contact) {
    const Vector3 local = ToLocal(box, c);
    const Vector3 clamped = glm::clamp(local, -box.halfExtents, box.halfExtents);
    if (clamped != local) {
        const Vector3 q = ToWorld(box, clamped);
        const Vector3 diff = c - q;
        const float len = glm::length(diff);
        if (len > r + margin) return false;
        contact = {q, len > kEpsilon ? diff / len : kUp, r - len};
        return true;
    }
    // The core is inside: leave through the nearest face.
    int axis = 0;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        const float toFace = box.halfExtents[i] - std::abs(local[i]);
        if (toFace < best) {
            best = toFace;
            axis = i;
        }
    }
    const float sign = local[axis] < 0.0f ? -1.0f : 1.0f;
    const Vector3 n = box.axes[axis] * sign;
    contact = {c + n * best, n, r + best};
    return true;
}

int CollideCoreBox(const Shape& core, const Shape& box, float margin, Contact* out) {
    int count = 0;
    Contact c;
    Vector3 onSeg;
    Vector3 onBox;
    SegmentBox(core.p0, core.p1, box, onSeg, onBox);
    if (CorePointBox(onSeg, core.radius, box, margin, c)) AddContact(out, count, c);
    if (core.kind == Shape::Kind::Capsule) {
        if (CorePointBox(core.p0, core.radius, box, margin, c)) AddContact(out, count, c);
        if (CorePointBox(core.p1, core.radius, box, margin, c)) AddContact(out, count, c);
    }
    return count;
}

std::array<Vector3, 8> BoxVertices(const Shape& box) {
    std::array<Vector3, 8> v;
    for (int i = 0; i < 8; ++i) {
        const Vector3 local((i & 1) ? box.halfExtents.x : -box.halfExtents.x,
                            (i & 2) ? box.halfExtents.y : -box.halfExtents.y,
                            (i & 4) ? box.halfExtents.z : -box.halfExtents.z);
        v[static_cast<std::size_t>(i)] = ToWorld(box, local);
    }
    return v;
}

int CollideBoxBox(const Shape& a, const Shape& b, float margin, Contact* out) {
    Vector3 n;
    const float overlap = BoxBoxOverlap(a, b, n);
    if (overlap < -margin) return 0;
    int count = 0;
    // The faces that meet: b's surface along n and a's surface against n.
    const float planeB = glm::dot(b.center, n) + ProjectedRadius(b, n);
    const float planeA = glm::dot(a.center, n) - ProjectedRadius(a, n);
    // A corner counts when it reaches the other box's surface (or lies within the margin of it).
    auto near = [margin](const Shape& box, const Vector3& v) {
        return glm::length(ClosestOnBox(box, v) - v) <= margin + 1e-3f;
    };
    for (const Vector3& v : BoxVertices(a)) {
        const float depth = planeB - glm::dot(v, n);
        if (depth >= -margin && near(b, v)) AddContact(out, count, {v, n, depth});
    }
    for (const Vector3& v : BoxVertices(b)) {
        const float depth = glm::dot(v, n) - planeA;
        if (depth >= -margin && near(a, v)) AddContact(out, count, {v, n, depth});
    }
    if (count == 0) {
        // Edge against edge: one point between the two solids.
        const Vector3 p = (ClosestOnBox(b, a.center) + ClosestOnBox(a, b.center)) * 0.5f;
        AddContact(out, count, {p, n, overlap});
    }
    return count;
}

}  // namespace

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    return ClosestOnSegmentOf(p, a, ab, glm::dot(ab, ab));
}

float SegmentSegment(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1, Vector3& onA,
                     Vector3& onB) {
    const Vector3 d1 = a1 - a0;
    const Vector3 d2 = b1 - b0;
    SegmentSegmentOf(a0, d1, glm::dot(d1, d1), b0, d2, glm::dot(d2, d2), onA, onB);
    const Vector3 d = onA - onB;
    return glm::dot(d, d);
}

Vector3 ClosestOnBox(const Shape& box, const Vector3& p) {
    const Vector3 local = ToLocal(box, p);
    const Vector3 clamped = glm::clamp(local, -box.halfExtents, box.halfExtents);
    return clamped == local ? p : ToWorld(box, clamped);
}

float SegmentBox(const Vector3& a, const Vector3& b, const Shape& box, Vector3& onSegment, Vector3& onBox,
                 float enough) {
    const Vector3 la = ToLocal(box, a);
    const Vector3 lb = ToLocal(box, b);
    const Vector3& h = box.halfExtents;
    // Does the segment enter the box? (slabs over t in [0, 1])
    const Vector3 d = lb - la;
    float tmin = 0.0f;
    float tmax = 1.0f;
    bool enters = true;
    for (int i = 0; i < 3 && enters; ++i) {
        if (std::abs(d[i]) < kEpsilon) {
            enters = la[i] >= -h[i] && la[i] <= h[i];
            continue;
        }
        float t1 = (-h[i] - la[i]) / d[i];
        float t2 = (h[i] - la[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        enters = tmin <= tmax;
    }
    if (enters) {
        onSegment = onBox = ToWorld(box, la + d * tmin);
        return 0.0f;
    }
    // Disjoint: the closest pair has a segment end against the box, or the segment against an edge.
    float best = std::numeric_limits<float>::max();
    Vector3 bestSeg = la;
    Vector3 bestBox = la;
    auto consider = [&](const Vector3& s, const Vector3& q) {
        const float dist = glm::dot(s - q, s - q);
        if (dist < best) {
            best = dist;
            bestSeg = s;
            bestBox = q;
        }
    };
    auto done = [&] {
        onSegment = ToWorld(box, bestSeg);
        onBox = ToWorld(box, bestBox);
        return best;
    };
    consider(la, glm::clamp(la, -h, h));
    consider(lb, glm::clamp(lb, -h, h));
    if (best <= enough) return done();
    // How far the segment's span on each axis lies from the box's faces at -h and +h, squared: the
    // distance to an edge is at least that across the edge's two other axes.
    float gapSq[3][2];
    for (int i = 0; i < 3; ++i) {
        const float lo = std::min(la[i], lb[i]);
        const float hi = std::max(la[i], lb[i]);
        for (int side = 0; side < 2; ++side) {
            const float at = side == 0 ? -h[i] : h[i];
            const float gap = at < lo ? lo - at : (at > hi ? at - hi : 0.0f);
            gapSq[i][side] = gap * gap;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int k = 0; k < 4; ++k) {
            // An edge that cannot come clearly nearer than the best so far is not worked out; near
            // ties still are, so the pair found stays the same. A caller asking only whether the two
            // come within `enough` needs no edge beyond that.
            const float bound = enough >= 0.0f ? std::min(best, enough) : best;
            if (gapSq[u][k & 1] + gapSq[v][k >> 1] > bound * (1.0f + 1e-4f) + 1e-12f) continue;
            Vector3 e0(0.0f);
            e0[u] = (k & 1) ? h[u] : -h[u];
            e0[v] = (k & 2) ? h[v] : -h[v];
            Vector3 e1 = e0;
            e0[axis] = -h[axis];
            e1[axis] = h[axis];
            Vector3 s;
            Vector3 q;
            SegmentSegment(la, lb, e0, e1, s, q);
            consider(s, q);
            if (best <= enough) return done();
        }
    }
    return done();
}

Vector3 ClosestPoint(const Shape& shape, const Vector3& p) {
    if (shape.IsBox()) return ClosestOnBox(shape, p);
    const Vector3 q = ClosestOnSegment(p, shape.p0, shape.p1);
    const Vector3 diff = p - q;
    const float len2 = glm::dot(diff, diff);
    if (len2 <= shape.radius * shape.radius) return p;
    return q + diff * (shape.radius / std::sqrt(len2));
}

bool Overlap(const Shape& a, const Shape& b) {
    if (!a.IsBox() && !b.IsBox()) {
        Vector3 ca;
        Vector3 cb;
        const float reach = a.radius + b.radius;
        return SegmentSegment(a.p0, a.p1, b.p0, b.p1, ca, cb) <= reach * reach;
    }
    if (a.IsBox() && b.IsBox()) {
        std::array<Vector3, 15> axes;
        const int n = BoxAxes(a, b, axes);
        for (int i = 0; i < n; ++i) {
            const Vector3& l = axes[static_cast<std::size_t>(i)];
            if (std::abs(glm::dot(a.center - b.center, l)) > ProjectedRadius(a, l) + ProjectedRadius(b, l))
                return false;
        }
        return true;
    }
    const Shape& core = a.IsBox() ? b : a;
    const Shape& box = a.IsBox() ? a : b;
    Vector3 s;
    Vector3 q;
    const float reach = core.radius * core.radius;
    return SegmentBox(core.p0, core.p1, box, s, q, reach) <= reach;
}

bool Raycast(const Shape& shape, const Vector3& origin, const Vector3& dir, float maxDistance, CastHit& hit) {
    if (shape.IsBox()) return RayBox(shape, origin, dir, maxDistance, hit);
    float t = 0.0f;
    if (!RayCapsule(origin, dir, shape.p0, shape.p1, shape.radius, t) || t > maxDistance) return false;
    hit.distance = t;
    hit.point = origin + dir * t;
    hit.normal =
        t == 0.0f ? -dir : SafeNormalize(hit.point - ClosestOnSegment(hit.point, shape.p0, shape.p1));
    return true;
}

bool Sweep(const Shape& moving, const Vector3& dir, float maxDistance, const Shape& target, CastHit& hit) {
    if (moving.kind == Shape::Kind::Sphere && !target.IsBox())
        return SweepSphereRound(moving.center, moving.radius, dir, maxDistance, target, hit);
    if (moving.IsBox() && !target.IsBox()) {
        // The advancement's first step is the overlap test at the start.
        bool overlap = false;
        const bool found = SweepBoxCore(moving, dir, maxDistance, target, hit, overlap);
        if (overlap) hit = {0.0f, ClosestPoint(target, moving.center), -dir};
        return overlap || (found && hit.distance <= maxDistance);
    }
    if (Overlap(moving, target)) {
        hit = {0.0f, ClosestPoint(target, moving.center), -dir};
        return true;
    }
    if (!(maxDistance > 0.0f) || dir == Vector3(0.0f)) return false;
    if (moving.IsBox())
        return SweepBoxBox(moving, dir, maxDistance, target, hit) && hit.distance <= maxDistance;
    const float r = Radius(moving);
    if (target.IsBox()) {
        if (r <= 0.0f) return RayBox(target, moving.center, dir, maxDistance, hit);
        return SweepSphereBox(moving.center, r, dir, maxDistance, target, hit);
    }
    float t = 0.0f;
    if (!RayCapsule(moving.center, dir, target.p0, target.p1, target.radius + r, t) || t > maxDistance)
        return false;
    const Vector3 c = moving.center + dir * t;
    Vector3 n = SafeNormalize(c - ClosestOnSegment(c, target.p0, target.p1));
    if (n == Vector3(0.0f)) n = -dir;
    hit = {t, c - n * r, n};
    return true;
}

int Collide(const Shape& a, const Shape& b, float margin, Contact* out) {
    if (!a.IsBox() && !b.IsBox()) return CollideCores(a, b, margin, out);
    if (a.IsBox() && b.IsBox()) return CollideBoxBox(a, b, margin, out);
    if (!a.IsBox()) return CollideCoreBox(a, b, margin, out);
    const int n = CollideCoreBox(b, a, margin, out);
    for (int i = 0; i < n; ++i)
        out[i].normal = -out[i].normal;
    return n;
}

int CollidePlane(const Shape& a, float height, float margin, Contact* out) {
    int count = 0;
    auto add = [&](const Vector3& lowest) {
        const float depth = height - lowest.y;
        if (depth < -margin) return;
        AddContact(out, count, {Vector3(lowest.x, height, lowest.z), kUp, depth});
    };
    if (a.IsBox()) {
        for (const Vector3& v : BoxVertices(a))
            add(v);
    } else {
        add(a.p0 - kUp * a.radius);
        if (a.kind == Shape::Kind::Capsule) add(a.p1 - kUp * a.radius);
    }
    return count;
}

}  // namespace engine::geometry
