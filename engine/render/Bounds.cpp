/*
 * Grows boxes point by point and tests points against them, edges included. Around fits a box to a
 * placed one by passing its eight corners to Encapsulate.
 */
#include "engine/render/Bounds.h"

#include <glm/common.hpp>

namespace engine {

void Bounds::Encapsulate(const Vector3& point) {
    const Vector3 lo = glm::min(Min(), point);
    const Vector3 hi = glm::max(Max(), point);
    center = (lo + hi) * 0.5f;
    size = hi - lo;
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x && point.y <= hi.y &&
           point.z <= hi.z;
}

Bounds Bounds::Around(const Matrix4& placement, const Vector3& localCenter, const Vector3& localSize) {
    const Vector3 half = localSize * 0.5f;
    // Starting from the placed centre keeps the world origin out of the result.
    Bounds b{Vector3(placement * Vector4(localCenter, 1.0f)), Vector3(0.0f)};
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: 5 gives (+x, -y, +z).
        const Vector3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        b.Encapsulate(Vector3(placement * Vector4(localCenter + corner, 1.0f)));
    }
    return b;
}

}  // namespace engine
