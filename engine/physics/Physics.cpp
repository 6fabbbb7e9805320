/*
 * Forwards the static calls of game code to the world that is current at the time of each call, so
 * no state is kept here. Setters write straight into that world's settings or layer matrix, while
 * settings from content are gathered in copies and stored together at the end. Queries are turned
 * into the world's sphere, box or general shape casts, with a ray treated as a sphere of radius 0.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Log.h"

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

// A layer outside 0 to 31 reads as ignored, since the matrix lets it collide with nothing,
// although asking to ignore such a layer changes nothing.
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
    // Clamped rather than refused, so 40 becomes 31 and -1 becomes 0, and the setting always holds
    // a valid layer index.
    PhysicsWorld::Current().GetSettings().groundLayer = std::clamp(layer, 0, 31);
}

void Physics::SetGroundMaterial(const PhysicMaterial& material) {
    PhysicsWorld::Current().GetSettings().groundMaterial = material;
}

// Starts from copies of the world's present settings and matrix, so keys left out keep their
// current values, not the defaults. Each failure returns before the copies are stored, which is
// what leaves the world untouched by a half-read file.
bool Physics::ApplySettings(const nlohmann::json& json, const std::string& source) {
    auto fail = [&source](const std::string& why) {
        Log::Error("Physics settings " + source + ": " + why);
        return false;
    };
    if (!json.is_object()) return fail("not a JSON object");
    PhysicsWorld& world = PhysicsWorld::Current();
    PhysicsWorld::Settings next = world.GetSettings();
    LayerCollisionMatrix matrix = world.GetLayerMatrix();
    // Gives -1 for a value that is not text, so one test for a negative result covers both a wrong
    // type and an unknown name.
    auto layer = [](const nlohmann::json& name) {
        return name.is_string() ? Layers::NameToLayer(name.get<std::string>()) : -1;
    };
    for (const auto& [key, value] : json.items()) {
        if (key == "gravity") {
            if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
                !value[2].is_number())
                return fail("\"gravity\" is not three numbers");
            next.gravity = Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
        } else if (key == "groundEnabled" || key == "queriesHitTriggers") {
            if (!value.is_boolean()) return fail("\"" + key + "\" is not true or false");
            (key == "groundEnabled" ? next.groundEnabled : next.queriesHitTriggers) = value.get<bool>();
        } else if (key == "groundHeight" || key == "bounceThreshold") {
            if (!value.is_number()) return fail("\"" + key + "\" is not a number");
            (key == "groundHeight" ? next.groundHeight : next.bounceThreshold) = value.get<float>();
        } else if (key == "groundLayer") {
            if (layer(value) < 0) return fail("\"groundLayer\" names no layer");
            next.groundLayer = layer(value);
        } else if (key == "groundMaterial") {
            // A value that is not text skips the load and ends in the same null check as a name
            // that loads nothing.
            auto material =
                value.is_string() ? Assets::Load<PhysicMaterial>(value.get<std::string>()) : nullptr;
            if (!material) return fail("\"groundMaterial\" names no physic material in the opened bundles");
            next.groundMaterial = *material;
        } else if (key == "ignoreLayerCollisions") {
            if (!value.is_array()) return fail("\"ignoreLayerCollisions\" is not a list of layer pairs");
            for (const auto& pair : value) {
                if (!pair.is_array() || pair.size() != 2 || layer(pair[0]) < 0 || layer(pair[1]) < 0)
                    return fail("\"ignoreLayerCollisions\" holds " + pair.dump() + ", not two layer names");
                // Pairs are only added to those already ignored: if A and B were ignored before, a
                // list holding just A and C leaves both pairs ignored. Nothing in this format
                // makes a pair collide again.
                matrix.Ignore(layer(pair[0]), layer(pair[1]));
            }
        } else {
            // Refusing unknown keys makes a misspelt one, such as "gravty", fail loudly instead of
            // leaving the old value in force.
            return fail("unknown key \"" + key + "\"");
        }
    }
    // Reached only after every key has passed. Both stores belong after the loop, as a later key
    // can still fail.
    world.GetSettings() = std::move(next);
    world.GetLayerMatrix() = matrix;
    return true;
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
    // A negative radius is raised to 0, so -0.5 casts a point, just as a ray does.
    return PhysicsWorld::Current().SphereCast(origin, std::max(0.0f, radius), direction, results, maxDistance,
                                              layerMask, triggers);
}

int Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                     std::span<RaycastHit> results, const Quaternion& orientation, float maxDistance,
                     std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    // The box goes through the general shape cast, with its orientation built into the shape, so
    // it turns with `orientation` but does not rotate along the way.
    return PhysicsWorld::Current().Cast(Shape::MakeBox(center, orientation, halfExtents), direction, results,
                                        maxDistance, layerMask, triggers);
}

int Physics::Raycast(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                     float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Radius 0 makes the sphere a point, so rays share the sphere cast's path and its handling of
    // the buffer, layers and triggers.
    return PhysicsWorld::Current().SphereCast(origin, 0.0f, direction, results, maxDistance, layerMask,
                                              triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Asks for the closest hit alone, so the caller needs no buffer. The zero-radius sphere is the
    // same point that the buffered form casts.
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
