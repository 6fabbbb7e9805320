/*
 * Turns the local centre and full size into a world-space box; a new size is stored non-negative
 * and reported through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/content/ComponentRegistry.h"
namespace engine {

STONETOWER_COMPONENT(BoxCollider, c) {
    c.Base<Collider>().Property("size", &BoxCollider::GetSize, &BoxCollider::SetSize);
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

Shape BoxCollider::BuildShape() const {
    const Transform& t = GetTransform();
    // Half extents: size 2 under scale -3 gives 3.
    return Shape::MakeBox(t.TransformPoint(GetCenter()), t.GetRotation(),
                          size_ * 0.5f * glm::abs(t.GetLossyScale()));
}

}  // namespace engine
