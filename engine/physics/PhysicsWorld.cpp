#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

namespace engine {
namespace {

// Each runtime's world lives in the runtime's own physics-step listener, so it goes when the
// runtime goes; this table only finds it again.
struct Slot {
    const Runtime* runtime;
    std::weak_ptr<PhysicsWorld> world;
};

std::vector<Slot>& Slots() {
    static std::vector<Slot> slots;
    return slots;
}

// The world last asked for, so the queries of a frame find it at once. A world leaving clears it.
struct LastWorld {
    const Runtime* runtime = nullptr;
    PhysicsWorld* world = nullptr;
};

LastWorld& Last() {
    static LastWorld last;
    return last;
}

constexpr float kFarthest = 1e5f;  // casts longer than this reach everything anyway

// A query finds a few colliders: sorting them by insertion beats setting up a general sort. The
// orders used are total (serials are unique), so any sort gives the same result.
template <typename T, typename Less>
void SortFew(std::vector<T>& items, Less less) {
    if (items.size() > 16) {
        std::sort(items.begin(), items.end(), less);
        return;
    }
    for (std::size_t i = 1; i < items.size(); ++i)
        for (std::size_t j = i; j > 0 && less(items[j], items[j - 1]); --j)
            std::swap(items[j], items[j - 1]);
}

// The box a shape with these bounds covers along its cast.
Aabb SweptBounds(const Aabb& start, const Vector3& dir, float length) {
    Aabb swept = start;
    if (length > 0.0f) {
        Aabb end = swept;
        const Vector3 offset = dir * std::min(length, kFarthest);
        end.min += offset;
        end.max += offset;
        swept.Encapsulate(end);
    }
    return swept;
}

bool SameBits(const void* a, const void* b, std::size_t size) {
    return std::memcmp(a, b, size) == 0;
}

// Field by field (a shape has padding), to the bit.
bool SameSolid(const Shape& a, const Shape& b) {
    return a.kind == b.kind && SameBits(&a.radius, &b.radius, sizeof a.radius) &&
           SameBits(&a.p0, &b.p0, sizeof a.p0) && SameBits(&a.p1, &b.p1, sizeof a.p1) &&
           SameBits(&a.center, &b.center, sizeof a.center) && SameBits(&a.axes, &b.axes, sizeof a.axes) &&
           SameBits(&a.halfExtents, &b.halfExtents, sizeof a.halfExtents);
}

Aabb Fat(const Shape& s) {
    Aabb b = s.GetBounds();
    b.Expand(PhysicsWorld::kContactMargin);
    return b;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Current() {
    Runtime& runtime = Runtime::Current();
    LastWorld& last = Last();
    if (last.runtime == &runtime) return *last.world;
    auto& slots = Slots();
    std::erase_if(slots, [](const Slot& s) { return s.world.expired(); });
    for (const Slot& s : slots) {
        if (s.runtime != &runtime) continue;
        last = {&runtime, s.world.lock().get()};
        return *last.world;
    }
    auto world = std::make_shared<PhysicsWorld>(runtime);
    runtime.Stage(FrameStage::PhysicsStep).Add(ListenerId::Keyed(world.get(), 0), [world] {
        world->Step(world->runtime_.GetClock().fixedDeltaTime);
    });
    slots.push_back({&runtime, world});
    last = {&runtime, world.get()};
    return *world;
}

PhysicsWorld* PhysicsWorld::CurrentIfRunning() {
    return Runtime::HasCurrent() ? &Current() : nullptr;
}

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) {}

PhysicsWorld::~PhysicsWorld() {
    if (Last().world == this) Last() = {};
    // Whatever is still registered outlives us only during the runtime's own teardown.
    for (Proxy& p : proxies_) {
        if (p.collider == nullptr) continue;
        p.collider->world_.reset();
        p.collider->proxy_ = -1;
        p.collider->body_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        b->world_.reset();
        b->colliders_.clear();
    }
    for (SpringJoint* j : joints_)
        j->world_.reset();
}

void PhysicsWorld::Register(Collider& collider) {
    if (!collider.world_.expired()) return;
    int id;
    if (!freeProxies_.empty()) {
        id = freeProxies_.back();
        freeProxies_.pop_back();
    } else {
        id = static_cast<int>(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& p = proxies_[static_cast<std::size_t>(id)];
    p = Proxy{};
    p.collider = &collider;
    p.object = &collider.GetObject();
    p.serial = nextSerial_++;
    collider.proxy_ = id;
    collider.world_ = weak_from_this();
    p.shape = collider.BuildShape();
    p.placement = collider.GetTransform().GetWorldVersion();
    p.trigger = collider.IsTrigger();
    p.layer = p.object->GetLayer();
    hash_.Insert(id, Fat(p.shape), 1u << p.layer);
    ++castChanges_;
    Attach(collider, FindBodyFor(collider));
}

void PhysicsWorld::Unregister(Collider& collider, bool notify) {
    if (collider.proxy_ < 0) return;
    const int id = collider.proxy_;
    Attach(collider, nullptr);
    hash_.Remove(id);
    ++castChanges_;
    proxies_[static_cast<std::size_t>(id)] = Proxy{};
    freeProxies_.push_back(id);
    collider.proxy_ = -1;
    collider.world_.reset();
    tracker_.Remove(collider, notify);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider.proxy_ < 0) return;
    RefreshProxy(collider.proxy_);
    if (Rigidbody* body = collider.body_) body->WakeUp();
}

void PhysicsWorld::RefreshProxy(int id) {
    if (!IsLive(id)) return;
    Proxy& p = proxies_[static_cast<std::size_t>(id)];
    const Shape shape = p.collider->BuildShape();
    const bool trigger = p.collider->IsTrigger();
    p.placement = p.collider->GetTransform().GetWorldVersion();
    // A walker turned about its upright axis keeps its solid to the bit: the broad phase and the
    // casts' copy hold it already.
    const bool same = SameSolid(shape, p.shape);
    if (same && trigger == p.trigger) return;
    p.shape = shape;
    p.trigger = trigger;
    if (!same) hash_.Update(id, Fat(p.shape));
    ++castChanges_;
}

void PhysicsWorld::RefreshLayers() {
    const std::uint64_t changes = SceneObject::LayerChanges();
    if (changes == layerChanges_) return;
    layerChanges_ = changes;
    for (std::size_t i = 0; i < proxies_.size(); ++i) {
        Proxy& p = proxies_[i];
        if (p.collider == nullptr || p.layer == p.object->GetLayer()) continue;
        p.layer = p.object->GetLayer();
        hash_.SetBits(static_cast<int>(i), 1u << p.layer);
        ++castChanges_;
    }
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (!body.world_.expired()) return;
    bodies_.push_back(&body);
    ++bodyChanges_;
    body.world_ = weak_from_this();
    body.placed_ = false;
    body.WakeUp();
    for (Collider* c : body.GetObject().GetComponentsInChildren<Collider>())
        if (c->proxy_ >= 0) Attach(*c, FindBodyFor(*c));
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (body.world_.expired()) return;
    std::erase(bodies_, &body);
    ++bodyChanges_;
    body.world_.reset();
    body.solverIndex_ = -1;
    const auto attached = body.colliders_;
    for (Collider* c : attached)
        Attach(*c, FindBodyFor(*c));
    body.colliders_.clear();
}

void PhysicsWorld::Register(SpringJoint& joint) {
    if (!joint.world_.expired()) return;
    joints_.push_back(&joint);
    joint.world_ = weak_from_this();
}

void PhysicsWorld::Unregister(SpringJoint& joint) {
    std::erase(joints_, &joint);
    joint.world_.reset();
}

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->GetParent()) {
        for (const auto& c : t->GetObject().Components()) {
            auto* body = dynamic_cast<Rigidbody*>(c.get());
            if (body != nullptr && !body->world_.expired()) return body;
        }
    }
    return nullptr;
}

void PhysicsWorld::Attach(Collider& collider, Rigidbody* body) {
    if (collider.proxy_ >= 0 && body == nullptr) {
        Proxy& p = proxies_[static_cast<std::size_t>(collider.proxy_)];
        p.solverIndex = -1;
        p.dynamic = false;
    }
    if (collider.body_ == body) return;
    ++bodyChanges_;
    if (Rigidbody* old = collider.body_) {
        std::erase(old->colliders_, &collider);
        old->WakeUp();
    }
    collider.body_ = body;
    if (body != nullptr) {
        body->colliders_.push_back(&collider);
        body->WakeUp();
    }
}

void PhysicsWorld::SyncTransforms() {
    // A collider's solid follows from its transform's world placement (its own fields refresh it
    // when they change), so only colliders whose placement was worked out again are read.
    for (std::size_t i = 0; i < proxies_.size(); ++i) {
        const Proxy& p = proxies_[i];
        if (p.collider == nullptr || p.collider->GetTransform().GetWorldVersion() == p.placement) continue;
        RefreshProxy(static_cast<int>(i));
    }
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    SyncTransforms();
    RefreshLayers();
    simulation_.Step(*this, dt);
    tracker_.Dispatch();
}

bool PhysicsWorld::Accepts(const Proxy& p, QueryTriggerInteraction triggers) const {
    // The broad phase has filtered by layer already.
    if (!p.trigger) return true;
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && settings_.queriesHitTriggers);
}

int PhysicsWorld::Overlap(const Shape& shape, std::span<Collider*> results, std::uint32_t mask,
                          QueryTriggerInteraction triggers) {
    candidates_.clear();
    RefreshLayers();
    hash_.Query(shape.GetBounds(), mask, [&](int id) {
        const Proxy& p = proxies_[static_cast<std::size_t>(id)];
        if (Accepts(p, triggers) && geometry::Overlap(shape, p.shape))
            candidates_.push_back({p.serial, p.collider, {}});
    });
    SortFew(candidates_, [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
    const std::size_t n = std::min(candidates_.size(), results.size());
    for (std::size_t i = 0; i < n; ++i)
        results[i] = candidates_[i].collider;
    return static_cast<int>(n);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                                std::uint32_t mask, QueryTriggerInteraction triggers) {
    return Overlap(Shape::MakeSphere(center, std::max(0.0f, radius)), results, mask, triggers);
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                             const Quaternion& orientation, std::uint32_t mask,
                             QueryTriggerInteraction triggers) {
    return Overlap(Shape::MakeBox(center, orientation, halfExtents), results, mask, triggers);
}

std::size_t PhysicsWorld::GatherCast(const Shape& shape, const Vector3& direction, float maxDistance,
                                     std::uint32_t mask, QueryTriggerInteraction triggers) {
    if (shape.kind == Shape::Kind::Sphere)
        return GatherSphereCast(shape.center, shape.radius, direction, maxDistance, mask, triggers);
    const Vector3 dir = SafeNormalize(direction);
    // No direction or no length: only what overlaps the shape where it stands.
    const float length = dir == Vector3(0.0f) || !(maxDistance > 0.0f) ? 0.0f : maxDistance;
    const Aabb swept = SweptBounds(shape.GetBounds(), dir, length);
    const bool seeTriggers = PrepareCast(triggers);
    // Each candidate is swept straight into its place and counts only when the sweep hits; a
    // query visits a collider once, and the buffer has a place for every one (RefreshCastGrid).
    std::size_t found = 0;
    CastCandidate* const places = castCandidates_.data();
    CastRank* const ranks = castRanks_.data();
    const bool answered = castGrid_.Query(swept, mask, [&](std::uint32_t index, const CastGrid::Item& c) {
        if (c.trigger && !seeTriggers) return;
        CastCandidate& k = places[found];
        if (!geometry::Sweep(shape, dir, length,
                             proxies_[static_cast<std::size_t>(castGrid_.ProxyOf(index))].shape, k.hit))
            return;
        ranks[found] = {CastOrder(k.hit.distance, c.serial), found};
        k.ref = &castGrid_.RefOf(index);
        ++found;
    });
    if (answered) return found;
    return GatherFromHash(shape, dir, length, swept, mask, seeTriggers);
}

std::size_t PhysicsWorld::GatherSphereCast(const Vector3& center, float radius, const Vector3& direction,
                                           float maxDistance, std::uint32_t mask,
                                           QueryTriggerInteraction triggers) {
    const Vector3 dir = SafeNormalize(direction);
    const float length = dir == Vector3(0.0f) || !(maxDistance > 0.0f) ? 0.0f : maxDistance;
    // A sphere's bounds, as Shape gives them, grown along the cast as SweptBounds grows them.
    Aabb swept{center - Vector3(radius), center + Vector3(radius)};
    if (length > 0.0f) {
        const Vector3 offset = dir * std::min(length, kFarthest);
        swept.min = glm::min(swept.min, swept.min + offset);
        swept.max = glm::max(swept.max, swept.max + offset);
    }
    const bool seeTriggers = PrepareCast(triggers);
    const geometry::SphereSweep sweep{center, radius, dir, length};
    std::size_t found = 0;
    CastCandidate* const places = castCandidates_.data();
    CastRank* const ranks = castRanks_.data();
    auto add = [&](std::uint32_t index, std::uint32_t serial) {
        ranks[found] = {CastOrder(places[found].hit.distance, serial), found};
        places[found].ref = &castGrid_.RefOf(index);
        ++found;
    };
    // The rest of the sweep, or a box's, for one collider.
    auto sweepOne = [&](std::uint32_t index, const CastGrid::Item& c) {
        const bool hit =
            c.round ? geometry::SweepSphereRoundPacked(sweep, c, places[found].hit)
                    : geometry::Sweep(Shape::MakeSphere(center, radius), dir, length,
                                      proxies_[static_cast<std::size_t>(castGrid_.ProxyOf(index))].shape,
                                      places[found].hit);
        if (hit) add(index, c.serial);
    };
    const bool answered = castGrid_.Query(swept, mask, [&](std::uint32_t index, const CastGrid::Item& c) {
        if (!c.trigger || seeTriggers) sweepOne(index, c);
    });
    if (answered) return found;
    return GatherFromHash(Shape::MakeSphere(center, radius), dir, length, swept, mask, seeTriggers);
}

bool PhysicsWorld::PrepareCast(QueryTriggerInteraction triggers) {
    if (SceneObject::LayerChanges() != layerChanges_) RefreshLayers();
    if (castGridMade_ != castChanges_) RefreshCastGrid();
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && settings_.queriesHitTriggers);
}

std::size_t PhysicsWorld::GatherFromHash(const Shape& shape, const Vector3& dir, float length,
                                         const Aabb& swept, std::uint32_t mask, bool seeTriggers) {
    // Where the grid cannot answer, the broad phase does (Sweep makes the same inline sweep).
    std::size_t found = 0;
    CastCandidate* const places = castCandidates_.data();
    CastRank* const ranks = castRanks_.data();
    hash_.Query(swept, mask, [&](int id) {
        const Proxy& p = proxies_[static_cast<std::size_t>(id)];
        if (p.trigger && !seeTriggers) return;
        CastCandidate& k = places[found];
        if (!geometry::Sweep(shape, dir, length, p.shape, k.hit)) return;
        ranks[found] = {CastOrder(k.hit.distance, p.serial), found};
        k.collider = p.collider;
        k.ref = nullptr;
        ++found;
    });
    return found;
}

void PhysicsWorld::RefreshCastGrid() {
    if (castGridMade_ == castChanges_) return;
    castGridMade_ = castChanges_;
    // A place for each collider a cast can find (any registration counts as a change).
    if (castCandidates_.size() < proxies_.size()) {
        castCandidates_.resize(proxies_.size());
        castRanks_.resize(proxies_.size());
    }
    castGrid_.Clear();
    for (std::size_t i = 0; i < proxies_.size(); ++i) {
        const Proxy& p = proxies_[i];
        if (p.collider == nullptr) continue;
        const int id = static_cast<int>(i);
        castGrid_.Add(id, hash_.GetBounds(id), 1u << p.layer, p.shape, p.serial, p.collider, p.trigger);
    }
    castGrid_.Finish();
}

std::uint64_t PhysicsWorld::CastOrder(float distance, std::uint32_t serial) {
    // Nearest first, then by serial. Distances are not negative; -0 counts as 0, as it compares.
    std::uint32_t bits = std::bit_cast<std::uint32_t>(distance + 0.0f);
    bits = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    return static_cast<std::uint64_t>(bits) << 32 | serial;
}

void PhysicsWorld::SortCandidates(std::size_t n) {
    // A cast finds a few colliders: an insertion sort by the one number beats a general sort.
    CastRank* const ranks = castRanks_.data();
    if (n > 16) {
        std::sort(ranks, ranks + n, [](const CastRank& a, const CastRank& b) { return a.order < b.order; });
        return;
    }
    for (std::size_t i = 1; i < n; ++i) {
        if (!(ranks[i].order < ranks[i - 1].order)) continue;
        const CastRank moving = ranks[i];
        std::size_t j = i;
        for (; j > 0 && moving.order < ranks[j - 1].order; --j)
            ranks[j] = ranks[j - 1];
        ranks[j] = moving;
    }
}

namespace {

// Writes a result over what the buffer held. The grid's reference to the collider is copied where
// there is one (a plain copy, cheaper than asking whether the slot holds the collider already; a
// live reference to it has the same bits). Otherwise a buffer kept between frames mostly holds
// the same colliders again: their reference stays, and only a new one reads the collider.
void WriteHit(RaycastHit& out, Collider* collider, const Ref<Collider>* ref, const geometry::CastHit& h) {
    if (ref != nullptr)
        out.collider = *ref;
    else if (out.collider.Get() != collider)
        out.collider = collider;
    out.point = h.point;
    out.normal = h.normal;
    out.distance = h.distance;
}

}  // namespace

int PhysicsWorld::Cast(const Shape& shape, const Vector3& direction, std::span<RaycastHit> results,
                       float maxDistance, std::uint32_t mask, QueryTriggerInteraction triggers) {
    const std::size_t found = GatherCast(shape, direction, maxDistance, mask, triggers);
    // Most casts find nothing: they are done once the grid has answered.
    return found == 0 ? 0 : WriteResults(found, results);
}

int PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                             std::span<RaycastHit> results, float maxDistance, std::uint32_t mask,
                             QueryTriggerInteraction triggers) {
    const std::size_t found = GatherSphereCast(origin, radius, direction, maxDistance, mask, triggers);
    return found == 0 ? 0 : WriteResults(found, results);
}

int PhysicsWorld::WriteResults(std::size_t found, std::span<RaycastHit> results) {
    if (found > 1) SortCandidates(found);
    const std::size_t n = std::min(found, results.size());
    for (std::size_t i = 0; i < n; ++i) {
        const CastCandidate& k = castCandidates_[castRanks_[i].at];
        WriteHit(results[i], k.collider, k.ref, k.hit);
    }
    return static_cast<int>(n);
}

bool PhysicsWorld::CastClosest(const Shape& shape, const Vector3& direction, RaycastHit& hit,
                               float maxDistance, std::uint32_t mask, QueryTriggerInteraction triggers) {
    const std::size_t found = GatherCast(shape, direction, maxDistance, mask, triggers);
    if (found == 0) return false;
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < found; ++i)
        if (castRanks_[i].order < castRanks_[nearest].order) nearest = i;
    const CastCandidate& k = castCandidates_[nearest];
    WriteHit(hit, k.collider, k.ref, k.hit);
    return true;
}

bool PhysicsWorld::FindGround(const Vector3& point, float maxDistance, std::uint32_t mask, RaycastHit& hit) {
    const bool found = CastClosest(Shape::MakeSphere(point, 0.0f), -kUp, hit, maxDistance, mask,
                                   QueryTriggerInteraction::Ignore);
    if (!settings_.groundEnabled || (mask >> settings_.groundLayer & 1u) == 0) return found;
    const float drop = std::max(0.0f, point.y - settings_.groundHeight);
    if (drop > maxDistance || (found && hit.distance <= drop)) return found;
    hit = RaycastHit{};
    hit.point = Vector3(point.x, std::min(point.y, settings_.groundHeight), point.z);
    hit.normal = kUp;
    hit.distance = drop;
    return true;
}

}  // namespace engine
