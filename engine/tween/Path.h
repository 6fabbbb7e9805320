#pragma once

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

    Vector3 PointAt(float share) const;
    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    const std::vector<Vector3>& Points() const { return points_; }

  private:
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
