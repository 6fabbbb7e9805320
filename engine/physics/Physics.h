#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// The physics settings and queries of the current runtime, as game code calls them.
//
// Queries test the colliders that are enabled, as the last physics step (or SyncTransforms) placed
// them, on the layers of `layerMask`. They write into the caller's buffer and return how many they
// wrote; results beyond the buffer are dropped. Colliders that overlap the shape where the query
// starts are included (casts report them at distance 0). Cast results come nearest first, overlap
// results in the order the colliders were enabled. A cast of zero length, with a zero direction or
// a zero radius is valid: it reports what the shape (a point, for radius 0) overlaps.
class Physics {
  public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr std::uint32_t kIgnoreRaycastLayer = 2;
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector3 GetGravity();
    static void SetGravity(const Vector3& gravity);
    // Whether queries with QueryTriggerInteraction::UseGlobal report triggers (they do by default).
    static bool GetQueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    // The ground plane: a solid floor at a height (0 unless set), on a layer, with a material.
    // Bodies rest on it; queries other than FindGround do not report it.
    static void SetGroundEnabled(bool enabled);
    static void SetGroundHeight(float height);
    static void SetGroundLayer(int layer);
    static void SetGroundMaterial(const PhysicMaterial& material);

    // Settings from content, all keys optional: {"gravity": [x, y, z], "groundEnabled": bool,
    // "groundHeight": n, "groundLayer": "name", "groundMaterial": "material asset",
    // "queriesHitTriggers": bool, "bounceThreshold": n, "ignoreLayerCollisions": [["A", "B"], ...]}
    // with layers by name. Nothing changes, and an error naming `source` is logged, when any part is
    // wrong.
    static bool ApplySettings(const nlohmann::json& settings, const std::string& source);

    static int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                             std::uint32_t layerMask = kAllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                          const Quaternion& orientation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                          std::uint32_t layerMask = kAllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                          std::span<RaycastHit> results, float maxDistance = kInfinity,
                          std::uint32_t layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                       std::span<RaycastHit> results,
                       const Quaternion& orientation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                       float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int Raycast(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                       float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hit only.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The first solid surface straight below `point` (the ground plane or a collider that is not a
    // trigger) within maxDistance. The ground plane's hit has no collider.
    static bool FindGround(const Vector3& point, RaycastHit& hit, float maxDistance = kInfinity,
                           std::uint32_t layerMask = kAllLayers);

    // Reads every collider's placement from its transform now, for queries right after moving
    // objects by code.
    static void SyncTransforms();
};

}  // namespace engine
