/*
 * Measures a curve once into a table of running lengths, then answers position queries from it. A
 * query turns a share into a distance, searches the table for the piece holding that distance, and
 * converts the place within the piece into a segment and a parameter. The table depends on the
 * points, type and resolution together, so a change to one of them must be followed by Measure.
 */
#include "engine/tween/Path.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

namespace engine {

Path::Path(std::vector<Vector3> points, PathType type, int resolution)
    : points_(std::move(points)),
      type_(type),
      resolution_(type == PathType::Linear ? 1 : std::max(1, resolution)) {
    Measure();
}

void Path::Assign(std::span<const Vector3> points, PathType type, int resolution) {
    points_.assign(points.begin(), points.end());
    type_ = type;
    // A straight segment needs one piece, since its length is exact. The floor of 1 keeps Measure
    // and PointInPiece from dividing by zero.
    resolution_ = type == PathType::Linear ? 1 : std::max(1, resolution);
    Measure();
}

void Path::Measure() {
    cumulative_.clear();
    if (points_.size() < 2) return;
    const std::size_t segments = points_.size() - 1;
    // One entry per piece plus the start: 3 points at resolution 10 give 2 * 10 + 1 = 21.
    cumulative_.reserve(segments * resolution_ + 1);
    cumulative_.push_back(0.0f);
    Vector3 previous = points_.front();
    for (std::size_t i = 0; i < segments; ++i) {
        for (int k = 1; k <= resolution_; ++k) {
            const Vector3 p = SegmentPoint(i, static_cast<float>(k) / resolution_);
            cumulative_.push_back(cumulative_.back() + glm::length(p - previous));
            previous = p;
        }
    }
}

Vector3 Path::SegmentPoint(std::size_t i, float u) const {
    const Vector3& p1 = points_[i];
    const Vector3& p2 = points_[i + 1];
    if (type_ == PathType::Linear) return p1 + (p2 - p1) * u;
    const Vector3& p0 = i == 0 ? p1 : points_[i - 1];
    const Vector3& p3 = i + 2 < points_.size() ? points_[i + 2] : p2;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

Vector3 Path::PointAt(float share) const {
    if (points_.empty()) return Vector3(0.0f);
    if (points_.size() == 1 || Length() <= 0.0f) return share < 1.0f ? points_.front() : points_.back();
    share = std::clamp(share, 0.0f, 1.0f);
    if (share >= 1.0f) return points_.back();
    const float distance = share * Length();
    // The first sample at or beyond the distance, and the piece that ends there.
    const auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), distance);
    // Distance 0 finds entry 0, which no piece ends at, so the index is raised to 1.
    return PointInPiece(std::max<std::size_t>(1, static_cast<std::size_t>(it - cumulative_.begin())),
                        distance);
}

Vector3 Path::PointAt(float share, std::size_t& hint) const {
    if (points_.empty()) return Vector3(0.0f);
    if (points_.size() == 1 || Length() <= 0.0f) return share < 1.0f ? points_.front() : points_.back();
    share = std::clamp(share, 0.0f, 1.0f);
    if (share >= 1.0f) return points_.back();
    const float distance = share * Length();
    // The first sample at or beyond the distance: from the hint while every sample before it is
    // short of the distance (the lengths only grow), else from the start.
    std::size_t at = hint < cumulative_.size() && (hint == 0 || cumulative_[hint - 1] < distance) ? hint : 0;
    // A walker that moved back past the hint has been sent to 0 above, so scanning forwards is
    // enough in both cases.
    while (at < cumulative_.size() && cumulative_[at] < distance)
        ++at;
    hint = at;
    return PointInPiece(std::max<std::size_t>(1, at), distance);
}

Vector3 Path::PointInPiece(std::size_t k, float distance) const {
    const float piece = cumulative_[k] - cumulative_[k - 1];
    // Repeated points can make a piece of no length; its start is used instead of dividing by
    // zero.
    const float within = piece > 0.0f ? (distance - cumulative_[k - 1]) / piece : 0.0f;
    // At resolution 10, k = 13 with the distance halfway through the piece gives segment 12 / 10 =
    // 1 and u = (2 + 0.5) / 10 = 0.25.
    const std::size_t segment = (k - 1) / resolution_;
    const float u = (static_cast<float>((k - 1) % resolution_) + within) / resolution_;
    return SegmentPoint(segment, u);
}

}  // namespace engine
