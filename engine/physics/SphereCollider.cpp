#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    ShapeChanged();
}

Shape SphereCollider::BuildShape() const {
    const Transform& t = GetTransform();
    const Vector3 s = glm::abs(t.GetLossyScale());
    return Shape::MakeSphere(t.TransformPoint(GetCenter()), radius_ * std::max({s.x, s.y, s.z}));
}

}  // namespace engine
