#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathType {
    Linear,      // straight segments between the points
    CatmullRom,  // a smooth curve through every point
};

// A curve through points, walked at constant speed: PointAt(p) is the point at share p of the
// curve's length. Curved segments are measured in `resolution` pieces each; more pieces measure
// the length, and so the speed, more evenly. The curve's ends repeat the first and last point.
class Path {
  public:
    Path() = default;
    Path(std::vector<Vector3> points, PathType type, int resolution = 10);

    // The same curve as the constructor makes, keeping this path's storage: a path reused for
    // every short-lived motion allocates only while it grows.
    void Assign(std::span<const Vector3> points, PathType type, int resolution = 10);

    Vector3 PointAt(float share) const;
    // The same point, for a walker that mostly moves forwards: `hint` (0 at first) remembers where
    // the last search ended, so the next one starts there instead of searching the whole curve.
    Vector3 PointAt(float share, std::size_t& hint) const;
    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    const std::vector<Vector3>& Points() const { return points_; }

  private:
    void Measure();
    // The point at `distance` along the curve, in piece k (the first sample at or beyond it).
    Vector3 PointInPiece(std::size_t k, float distance) const;
    // The point at parameter u (0 to 1) of segment i, from points_[i] to points_[i + 1].
    Vector3 SegmentPoint(std::size_t i, float u) const;

    std::vector<Vector3> points_;
    PathType type_ = PathType::Linear;
    int resolution_ = 1;
    // The curve measured in `resolution_` pieces per segment: cumulative_[k] is its length up to
    // the end of piece k (piece 0 being the start point).
    std::vector<float> cumulative_;
};

}  // namespace engine
