/*
 * Registers the radius as a property and builds the sphere from it, the centre and the object's
 * transform.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include "engine/content/ComponentRegistry.h"

namespace engine {

STONETOWER_COMPONENT(SphereCollider, c) {
    c.Base<Collider>().Property("radius", &SphereCollider::GetRadius, &SphereCollider::SetRadius);
}

void SphereCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    ShapeChanged();
}

Shape SphereCollider::BuildShape() const {
    const Transform& t = GetTransform();
    // Absolute values keep a mirrored object's radius positive: scale (1, -3, 2) turns 0.5 into
    // 1.5.
    const Vector3 s = glm::abs(t.GetLossyScale());
    return Shape::MakeSphere(t.TransformPoint(GetCenter()), radius_ * std::max({s.x, s.y, s.z}));
}

}  // namespace engine
