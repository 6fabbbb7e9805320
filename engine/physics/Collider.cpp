/*
 * Ties a collider to the physics world: enabling registers it with the running world, disabling or
 * destroying it unregisters it, and shape changes in between are passed on. The world is held
 * weakly, so each of these does nothing once it is gone or was never joined. Bounds and closest
 * point bypass the world and use a freshly built shape.
 */
#include "engine/physics/Collider.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// In a template a material is the name of a material asset, or the material itself as an object.
template <>
struct FieldTraits<PhysicMaterial> : field_detail::PlainCopy<PhysicMaterial> {
    // Each failure returns before `value` is assigned, so the field keeps what it had.
    static bool Read(const nlohmann::json& json, PhysicMaterial& value, FieldReadContext& context) {
        if (json.is_object()) {
            auto material = PhysicMaterial::FromJson(json, "template field");
            if (!material) return context.Fail("not a physic material");
            value = std::move(*material);
            return true;
        }
        if (!json.is_string()) return context.Fail("expected a physic material name or object");
        auto asset = Assets::Load<PhysicMaterial>(json.get<std::string>());
        if (!asset)
            return context.Fail("no physic material \"" + json.get<std::string>() +
                                "\" in the opened bundles");
        // The collider gets its own copy, not a link to the asset.
        value = *asset;
        return true;
    }
};

STONETOWER_COMPONENT(Collider, c) {
    c.Property("center", &Collider::GetCenter, &Collider::SetCenter)
        .Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
        .Property("material", &Collider::GetMaterial, &Collider::SetMaterial);
}

Collider::~Collider() {
    if (auto world = world_.lock()) world->Unregister(*this, false);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::CurrentIfRunning()) world->Register(*this);
}

void Collider::OnDisable() {
    if (auto world = world_.lock()) world->Unregister(*this, true);
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again costs the world no update.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

// Unlike the other setters this does not call ShapeChanged, as the solid itself is unchanged.
void Collider::SetMaterial(const PhysicMaterial& material) {
    material_ = material;
}

int Collider::GetLayer() const {
    return GetObject().GetLayer();
}

// Built anew on each call, so a moved transform shows at once; keep the result when using it
// repeatedly.
Aabb Collider::GetBounds() const {
    return BuildShape().GetBounds();
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    return geometry::ClosestPoint(BuildShape(), point);
}

void Collider::ShapeChanged() {
    if (auto world = world_.lock()) world->ColliderChanged(*this);
}

}  // namespace engine
