/*
 * Carries a screen pixel along the view axis to a rectangle's plane, then into that rectangle's
 * own axes, then tests it against the rectangle's bounds. Each step calls the one before and
 * passes its failure on, so a false result means no usable point was found and the output must not
 * be read.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>
#include <glm/matrix.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector3& world) {
    const Transform& t = rect.GetTransform();
    const Vector3 normal = t.GetRotation() * kForward;
    const Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
    const float facing = normal.z;
    // The line runs along z, so normal.z is the divisor below; near zero the line is parallel to
    // the plane.
    if (std::fabs(facing) < 1e-6f) return false;
    const float along = glm::dot(t.GetPosition() - origin, normal) / facing;
    world = origin + kForward * along;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& local) {
    // A rectangle scaled to nothing has no inside to convert to.
    if (std::fabs(glm::determinant(rect.GetTransform().LocalToWorld())) < 1e-12f) return false;
    // The scale test has to come first, because the inverse transform of a collapsed matrix would
    // divide by zero.
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, world)) return false;
    const Vector3 p = rect.GetTransform().InverseTransformPoint(world);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    local = Vector2(p.x, p.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    // Short-circuiting keeps an unfilled local from being read.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.GetRect().Contains(local);
}

}  // namespace engine
