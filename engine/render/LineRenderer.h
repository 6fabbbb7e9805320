#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/Color.h"

namespace engine {

// A line through points, drawn with its materials: width and colour run from the start values at
// the first point to the end values at the last. Points are world positions, or local to the
// object without useWorldSpace; a looped line joins the last point back to the first.
class LineRenderer : public Renderer {
  public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = kWhite;
    Color endColor = kWhite;
    bool loop = false;
    bool useWorldSpace = true;

    int GetPositionCount() const { return static_cast<int>(positions_.size()); }
    // New points are at the origin; a count below 0 counts as 0.
    void SetPositionCount(int count);
    // An index outside the points reads the origin and writes nothing.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

    // The points in world space.
    std::vector<Vector3> WorldPositions() const;
    Bounds GetBounds() const override;

  private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
