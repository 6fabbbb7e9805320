#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include <glm/geometric.hpp>

#include "engine/core/Math.h"

namespace engine {

// Path's straight-segment curve (PathType::Linear) through exactly N points, held in place: the
// same lengths and the same points, float for float, without the two heap arrays. For thousands
// of short-lived walkers that each read their curve every frame, where Path's storage would be
// two more cache misses apiece.
template <std::size_t N>
requires(N >= 2) class InlinePath {
  public:
    // The points may be written before Measure; Measure must follow any change.
    std::array<Vector3, N>& Points() { return points_; }
    const std::array<Vector3, N>& Points() const { return points_; }

    void Measure() {
        cumulative_[0] = 0.0f;
        Vector3 previous = points_[0];
        for (std::size_t i = 0; i + 1 < N; ++i) {
            // A segment's end as Path works it out (its start plus the whole step), not the point.
            const Vector3 p = points_[i] + (points_[i + 1] - points_[i]) * 1.0f;
            cumulative_[i + 1] = cumulative_[i] + glm::length(p - previous);
            previous = p;
        }
    }

    float Length() const { return cumulative_[N - 1]; }

    // Where a walker's last PointAt(share, cursor) ended, with a copy of that segment: while the
    // next point lies on the same segment, PointOnSegment works it out from the cursor alone,
    // without reading the path. `hint` is the hint of PointAt(share, hint); 0 copies nothing.
    struct Cursor {
        float length = 0.0f;
        float from = 0.0f;  // the lengths up to the segment's start and end
        float to = 0.0f;
        Vector3 start{0.0f};
        Vector3 end{0.0f};
        std::uint32_t hint = 0;
    };

    // PointAt(share, cursor.hint) when its point lies on the cursor's segment (the path's end on
    // its last one), leaving the cursor as that call would; false (and nothing written) for any
    // other point.
    static bool PointOnSegment(const Cursor& cursor, float share, Vector3& point) {
        if (cursor.hint == 0 || !(cursor.length > 0.0f)) return false;
        share = std::clamp(share, 0.0f, 1.0f);
        // The end of the path is the end of its last segment.
        if (share >= 1.0f) {
            if (cursor.hint != N - 1) return false;
            point = cursor.end;
            return true;
        }
        const float distance = share * cursor.length;
        // PointAt's search stops at once: the segment's start is short of the distance, its end not.
        if (!(cursor.from < distance) || cursor.to < distance) return false;
        const float piece = cursor.to - cursor.from;
        const float within = piece > 0.0f ? (distance - cursor.from) / piece : 0.0f;
        const float u = 0.0f + within;
        point = cursor.start + (cursor.end - cursor.start) * u;
        return true;
    }

    // PointAt(share, cursor.hint), keeping in the cursor the segment the point lies on.
    Vector3 PointAt(float share, Cursor& cursor) const {
        std::size_t hint = cursor.hint;
        const Vector3 point = PointAt(share, hint);
        cursor.hint = static_cast<std::uint32_t>(hint);
        if (hint >= 1 && hint < N) {
            cursor.length = Length();
            cursor.from = cumulative_[hint - 1];
            cursor.to = cumulative_[hint];
            cursor.start = points_[hint - 1];
            cursor.end = points_[hint];
        }
        return point;
    }

    Vector3 PointAt(float share) const {
        std::size_t hint = 0;
        return PointAt(share, hint);
    }
    // As Path::PointAt(share, hint).
    Vector3 PointAt(float share, std::size_t& hint) const {
        if (Length() <= 0.0f) return share < 1.0f ? points_.front() : points_.back();
        share = std::clamp(share, 0.0f, 1.0f);
        if (share >= 1.0f) return points_.back();
        const float distance = share * Length();
        std::size_t at = hint < N && (hint == 0 || cumulative_[hint - 1] < distance) ? hint : 0;
        while (at < N && cumulative_[at] < distance)
            ++at;
        hint = at;
        const std::size_t k = std::max<std::size_t>(1, at);
        const float piece = cumulative_[k] - cumulative_[k - 1];
        const float within = piece > 0.0f ? (distance - cumulative_[k - 1]) / piece : 0.0f;
        const float u = 0.0f + within;  // Path's share within a segment of one piece
        const Vector3& p1 = points_[k - 1];
        return p1 + (points_[k] - p1) * u;
    }

  private:
    std::array<float, N> cumulative_{};
    std::array<Vector3, N> points_{};
};

}  // namespace engine
