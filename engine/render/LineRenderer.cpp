/*
 * Keeps a line's points and hands them out in world space, converting through the transform only
 * when they are local. The bounds are built from those same world points, so both modes share one
 * path.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Points that remain keep their values; shrinking drops those at the end.
    positions_.resize(count > 0 ? static_cast<std::size_t>(count) : 0, Vector3(0.0f));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= GetPositionCount()) return Vector3(0.0f);
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= GetPositionCount()) return;
    positions_[static_cast<std::size_t>(index)] = position;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const Vector3& p : positions_)
        out.push_back(GetTransform().TransformPoint(p));
    return out;
}

Bounds LineRenderer::GetBounds() const {
    const std::vector<Vector3> points = WorldPositions();
    if (points.empty()) return Renderer::GetBounds();
    // Starts as a zero-size box on the first point, so the world origin isn't drawn in.
    Bounds b{points.front(), Vector3(0.0f)};
    for (const Vector3& p : points)
        b.Encapsulate(p);
    return b;
}

}  // namespace engine
