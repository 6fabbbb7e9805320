#include "engine/physics/Collider.h"

#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    if (auto world = world_.lock()) world->Unregister(*this, false);
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Register(*this);
}

void Collider::OnDisable() {
    if (auto world = world_.lock()) world->Unregister(*this, true);
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    material_ = material;
}

int Collider::GetLayer() const {
    return GetObject().GetLayer();
}

Bounds Collider::GetBounds() const {
    return BuildShape().GetBounds();
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    return geometry::ClosestPoint(BuildShape(), point);
}

void Collider::ShapeChanged() {
    if (auto world = world_.lock()) world->ColliderChanged(*this);
}

}  // namespace engine
