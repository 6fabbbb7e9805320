#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vector3 Physics::GetGravity() {
    return PhysicsWorld::Current().GetSettings().gravity;
}

void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Current().GetSettings().gravity = gravity;
}

bool Physics::GetQueriesHitTriggers() {
    return PhysicsWorld::Current().GetSettings().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Current().GetSettings().queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Current().GetLayerMatrix().Ignore(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return PhysicsWorld::Current().GetLayerMatrix().IsIgnored(a, b);
}

void Physics::SetGroundEnabled(bool enabled) {
    PhysicsWorld::Current().GetSettings().groundEnabled = enabled;
}

void Physics::SetGroundHeight(float height) {
    PhysicsWorld::Current().GetSettings().groundHeight = height;
}

void Physics::SetGroundLayer(int layer) {
    PhysicsWorld::Current().GetSettings().groundLayer = std::clamp(layer, 0, 31);
}

void Physics::SetGroundMaterial(const PhysicMaterial& material) {
    PhysicsWorld::Current().GetSettings().groundMaterial = material;
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().OverlapSphere(center, radius, results, layerMask, triggers);
}

int Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                        const Quaternion& orientation, std::uint32_t layerMask,
                        QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().OverlapBox(center, halfExtents, results, orientation, layerMask, triggers);
}

int Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                        std::span<RaycastHit> results, float maxDistance, std::uint32_t layerMask,
                        QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Cast(Shape::MakeSphere(origin, std::max(0.0f, radius)), direction, results,
                                        maxDistance, layerMask, triggers);
}

int Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                     std::span<RaycastHit> results, const Quaternion& orientation, float maxDistance,
                     std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Cast(Shape::MakeBox(center, orientation, halfExtents), direction, results,
                                        maxDistance, layerMask, triggers);
}

int Physics::Raycast(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                     float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Cast(Shape::MakeSphere(origin, 0.0f), direction, results, maxDistance,
                                        layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().CastClosest(Shape::MakeSphere(origin, 0.0f), direction, hit, maxDistance,
                                               layerMask, triggers);
}

bool Physics::FindGround(const Vector3& point, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    return PhysicsWorld::Current().FindGround(point, maxDistance, layerMask, hit);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}

}  // namespace engine
