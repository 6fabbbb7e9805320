#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/CastGrid.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"
#include "engine/physics/Simulation.h"
#include "engine/physics/SpatialHash.h"

namespace engine {

class Collider;
class Rigidbody;
class Runtime;
class SceneObject;
class SpringJoint;

// The physics of one runtime: the colliders, bodies and springs that are enabled, the broad phase
// over them, the settings, the queries, and the step that the runtime runs after each round of
// FixedUpdate. It lives exactly as long as its runtime.
class PhysicsWorld : public std::enable_shared_from_this<PhysicsWorld> {
  public:
    // The world of the current runtime, made on first use.
    static PhysicsWorld& Current();
    // The same, or null when no runtime exists (objects built by tools outside a game).
    static PhysicsWorld* CurrentIfRunning();

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One collider as the broad phase and the step see it.
    // What a query and the step's pairs read comes first, so they touch one cache line of a sphere
    // or capsule (the body's place and kind included: no trip to the body per pair).
    struct alignas(64) Proxy {
        Collider* collider = nullptr;  // null in a free slot
        std::uint32_t serial = 0;      // unique per registration; orders results and names pairs
        // The body's place in the step's table (-1: no body), and whether it is dynamic (not
        // kinematic); the step sets both for every body before it looks for contacts.
        int solverIndex = -1;
        bool trigger = false;
        bool dynamic = false;
        Shape shape;
        SceneObject* object = nullptr;  // the collider's
        std::uint64_t placement = 0;    // the transform's world version the shape was built from
        int layer = 0;                  // the object's, as last read (see RefreshLayers)
    };

    void Register(Collider& collider);
    // With notify, contacts and trigger overlaps that the collider had end with exit calls now.
    void Unregister(Collider& collider, bool notify);
    void ColliderChanged(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(SpringJoint& joint);
    void Unregister(SpringJoint& joint);

    struct Settings {
        Vector3 gravity{0.0f, -9.81f, 0.0f};
        bool groundEnabled = true;
        float groundHeight = 0.0f;
        int groundLayer = 0;
        PhysicMaterial groundMaterial;
        bool queriesHitTriggers = true;
        float bounceThreshold = 2.0f;  // slower approaches do not bounce
        int solverIterations = 10;
    };
    Settings& GetSettings() { return settings_; }
    LayerCollisionMatrix& GetLayerMatrix() { return layers_; }

    // Queries: see Physics.h.
    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, std::uint32_t mask,
                      QueryTriggerInteraction triggers);
    int OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                   const Quaternion& orientation, std::uint32_t mask, QueryTriggerInteraction triggers);
    int Cast(const Shape& shape, const Vector3& direction, std::span<RaycastHit> results, float maxDistance,
             std::uint32_t mask, QueryTriggerInteraction triggers);
    // A sphere cast (radius 0: a ray) without making a Shape; the same results as Cast.
    int SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                   std::span<RaycastHit> results, float maxDistance, std::uint32_t mask,
                   QueryTriggerInteraction triggers);
    bool CastClosest(const Shape& shape, const Vector3& direction, RaycastHit& hit, float maxDistance,
                     std::uint32_t mask, QueryTriggerInteraction triggers);
    bool FindGround(const Vector3& point, float maxDistance, std::uint32_t mask, RaycastHit& hit);

    // Reads every collider's placement from its transform again.
    void SyncTransforms();
    void Step(float dt);

    // For the step.
    std::vector<Proxy>& Proxies() { return proxies_; }
    SpatialHash& Broadphase() { return hash_; }
    const std::vector<Rigidbody*>& Bodies() const { return bodies_; }
    // Counts changes to the bodies and to which colliders each holds, so the step keeps its
    // table of them until one.
    std::uint64_t BodyChanges() const { return bodyChanges_; }
    const std::vector<SpringJoint*>& Joints() const { return joints_; }
    ContactTracker& Tracker() { return tracker_; }
    // A registered collider's proxy (in the broad phase too); read from the proxy itself, which
    // the step reads anyway, and not from the broad phase's entry.
    bool IsLive(int proxy) const {
        return proxy >= 0 && static_cast<std::size_t>(proxy) < proxies_.size() &&
               proxies_[static_cast<std::size_t>(proxy)].collider != nullptr;
    }
    void RefreshProxy(int proxy);
    // Reads the colliders' layers again when any object's layer has changed since the last time,
    // so queries and the step see an object's new layer at once.
    void RefreshLayers();

    // Colliders are grown by this much in the broad phase and touch within it.
    static constexpr float kContactMargin = 0.02f;

  private:
    struct Candidate {
        std::uint64_t order;  // a cast's: CastOrder; an overlap's: the serial
        Collider* collider;
        geometry::CastHit hit;
    };
    // A cast's: the cast grid's reference to the collider, or null and the collider (from the
    // spatial hash; `collider` is not set for the grid's), so a result is written without reading
    // the collider.
    struct CastCandidate {
        Collider* collider;
        const Ref<Collider>* ref;
        geometry::CastHit hit;
    };
    // A candidate's place in the order of results: CastOrder, and where the candidate sits. The
    // sort moves these, not the candidates.
    struct CastRank {
        std::uint64_t order;
        std::uint64_t at;
    };
    // The order of cast results as one number: by distance, then by serial.
    static std::uint64_t CastOrder(float distance, std::uint32_t serial);
    // Puts the ranks of a cast's first `count` candidates in the order of its results.
    void SortCandidates(std::size_t count);

    bool Accepts(const Proxy& p, QueryTriggerInteraction triggers) const;
    int Overlap(const Shape& shape, std::span<Collider*> results, std::uint32_t mask,
                QueryTriggerInteraction triggers);
    // Fills castCandidates_ from its start and returns how many it holds.
    std::size_t GatherCast(const Shape& shape, const Vector3& direction, float maxDistance,
                           std::uint32_t mask, QueryTriggerInteraction triggers);
    // The same for a sphere (radius not negative), with no Shape made for the grid's round colliders.
    std::size_t GatherSphereCast(const Vector3& center, float radius, const Vector3& direction,
                                 float maxDistance, std::uint32_t mask, QueryTriggerInteraction triggers);
    // Where the grid cannot answer: the broad phase's candidates swept one by one.
    std::size_t GatherFromHash(const Shape& shape, const Vector3& dir, float length, const Aabb& swept,
                               std::uint32_t mask, bool seeTriggers);
    // Brings the layers and the grid up to date; whether the cast sees triggers.
    bool PrepareCast(QueryTriggerInteraction triggers);
    // Sorts the first `found` candidates and writes as many as fit; returns how many it wrote.
    int WriteResults(std::size_t found, std::span<RaycastHit> results);
    // Makes the casts' copy of the broad phase again when a collider changed since it was made.
    void RefreshCastGrid();
    Rigidbody* FindBodyFor(const Collider& collider) const;
    void Attach(Collider& collider, Rigidbody* body);

    Runtime& runtime_;
    Settings settings_;
    LayerCollisionMatrix layers_;
    SpatialHash hash_;
    CastGrid castGrid_{hash_};
    std::vector<Proxy> proxies_;
    std::vector<int> freeProxies_;
    std::vector<Rigidbody*> bodies_;
    std::vector<SpringJoint*> joints_;
    std::vector<Candidate> candidates_;
    // Written in place up to a count, so a cast neither grows nor clears it.
    std::vector<CastCandidate> castCandidates_;
    std::vector<CastRank> castRanks_;  // beside them, as many
    ContactTracker tracker_;
    Simulation simulation_;
    std::uint32_t nextSerial_ = 1;
    std::uint64_t layerChanges_ = 0;
    // Counts changes to what the casts see (colliders' solids, layers, registrations); the grid
    // holds the count it was made at.
    std::uint64_t castChanges_ = 1;
    std::uint64_t castGridMade_ = 0;
    std::uint64_t bodyChanges_ = 1;
};

}  // namespace engine
