// The arena's physics load, measured on one scene: 300 moving units, 300 static colliders, and
// 2,000 hit objects each sweeping a sphere once per frame against the unit layer (the units are
// given their velocities each frame, so they keep pressing on one another and on the statics).
//
// BM_Broadphase/ours and BM_Broadphase/box2d answer the same queries with the same narrow phase;
// only the broad phase differs (our ground-plane spatial hash, or Box2D's dynamic AABB tree over
// the same ground-plane boxes). BM_ArenaFrame/UNITS/CASTS runs the whole engine: a frame with its
// physics step (contacts between the units and with the statics) and the casts through the public
// queries, at the full load and at a half and a quarter of it (a shorter arena, as crowded), to
// show the cost is linear in both counts.
// BM_OpenArenaFrame is the full load without the statics. BM_ArenaQueries is the same frame's
// queries in the mix hit objects make (sphere and box casts, sphere and box overlaps), and the
// lookup of the unit behind each collider found.
#include <benchmark/benchmark.h>
#include <box2d/b2_dynamic_tree.h>

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpatialHash.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace {

using engine::Shape;
using engine::Vector3;

constexpr int kUnits = 300;
constexpr int kStatics = 300;
constexpr int kCasts = 2000;
constexpr int kUnitLayer = 8;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMargin = 0.02f;

struct Cast {
    Vector3 origin;
    Vector3 dir;
    float radius;
    float length;
};

// Units walk inside the arena (x -6..6, z 0..36); statics lie over and around it. A smaller load
// is a shorter arena with as many units, statics and casts to the metre.
struct Scene {
    std::vector<Shape> shapes;  // units first
    std::vector<int> layers;
    std::vector<Vector3> velocities;
    std::vector<Cast> casts;
    int units;
    float length;  // of the arena along z

    explicit Scene(int unitCount = kUnits, int castCount = kCasts, bool withStatics = true)
        : units(unitCount), length(36.0f * static_cast<float>(unitCount) / kUnits) {
        engine::Random::Seed(7);
        const int statics = withStatics ? kStatics * unitCount / kUnits : 0;
        for (int i = 0; i < units; ++i) {
            const Vector3 p(engine::Random::Range(-6.0f, 6.0f), 0.0f, engine::Random::Range(0.0f, length));
            shapes.push_back(Shape::MakeCapsule(p + Vector3(0, 0.4f, 0), p + Vector3(0, 1.4f, 0), 0.4f));
            layers.push_back(kUnitLayer);
            velocities.emplace_back(engine::Random::Range(-2.0f, 2.0f), 0.0f,
                                    engine::Random::Range(-3.0f, 1.0f));
        }
        for (int i = 0; i < statics; ++i) {
            const Vector3 p(engine::Random::Range(-10.0f, 10.0f), 0.5f,
                            engine::Random::Range(-4.0f, length + 4.0f));
            shapes.push_back(
                i % 2 == 0 ? Shape::MakeSphere(p, engine::Random::Range(0.2f, 1.0f))
                           : Shape::MakeBox(
                                 p, engine::QuaternionFromEuler({0, engine::Random::Range(0.0f, 90.0f), 0}),
                                 Vector3(engine::Random::Range(0.2f, 1.5f))));
            layers.push_back(0);
        }
        for (int i = 0; i < castCount; ++i) {
            const float a = engine::Random::Range(0.0f, 6.2831853f);
            casts.push_back({Vector3(engine::Random::Range(-6.0f, 6.0f), engine::Random::Range(0.6f, 1.2f),
                                     engine::Random::Range(0.0f, length)),
                             Vector3(std::sin(a), 0.0f, std::cos(a)), engine::Random::Range(0.0f, 0.5f),
                             12.0f * kFrame});
        }
    }

    // One frame of walking, turning at the arena's edges.
    void MoveUnits() {
        for (int i = 0; i < units; ++i) {
            Shape& s = shapes[static_cast<std::size_t>(i)];
            Vector3& v = velocities[static_cast<std::size_t>(i)];
            const Vector3 step = v * kFrame;
            s.p0 += step;
            s.p1 += step;
            s.center += step;
            if (s.center.x < -6.0f || s.center.x > 6.0f) v.x = -v.x;
            if (s.center.z < 0.0f || s.center.z > length) v.z = -v.z;
        }
    }

    engine::Aabb FatBounds(int i) const {
        engine::Aabb b = shapes[static_cast<std::size_t>(i)].GetBounds();
        b.Expand(kMargin);
        return b;
    }
    engine::Aabb SweptBounds(const Cast& c) const {
        engine::Aabb b = engine::Aabb::FromCenterExtents(c.origin, Vector3(c.radius));
        engine::Aabb e = b;
        e.min += c.dir * c.length;
        e.max += c.dir * c.length;
        b.Encapsulate(e);
        return b;
    }
    // The narrow phase both broad phases share.
    bool Hits(const Cast& c, int i) const {
        if (layers[static_cast<std::size_t>(i)] != kUnitLayer) return false;
        engine::geometry::CastHit hit;
        return engine::geometry::Sweep(Shape::MakeSphere(c.origin, c.radius), c.dir, c.length,
                                       shapes[static_cast<std::size_t>(i)], hit);
    }
};

b2AABB ToBox2d(const engine::Aabb& b) {
    b2AABB out;
    out.lowerBound.Set(b.min.x, b.min.z);
    out.upperBound.Set(b.max.x, b.max.z);
    return out;
}

void BM_BroadphaseOurs(benchmark::State& state) {
    Scene scene;
    engine::SpatialHash hash;
    for (int i = 0; i < static_cast<int>(scene.shapes.size()); ++i)
        hash.Insert(i, scene.FatBounds(i));
    std::int64_t hits = 0;
    auto frame = [&] {
        scene.MoveUnits();
        for (int i = 0; i < kUnits; ++i)
            hash.Update(i, scene.FatBounds(i));
        for (const Cast& c : scene.casts)
            hash.Query(scene.SweptBounds(c), [&](int id) { hits += scene.Hits(c, id) ? 1 : 0; });
    };
    frame();
    state.counters["hits_first_frame"] = static_cast<double>(hits);
    for (auto _ : state)
        frame();
    state.SetItemsProcessed(state.iterations() * kCasts);
}
BENCHMARK(BM_BroadphaseOurs)->Name("BM_Broadphase/ours")->Unit(benchmark::kMicrosecond);

class TreeQuery {
  public:
    TreeQuery(const Scene& scene, const b2DynamicTree& tree, std::int64_t& hits)
        : scene_(scene), tree_(tree), hits_(hits) {}
    bool QueryCallback(int32 proxy) {
        const auto id = static_cast<int>(reinterpret_cast<std::intptr_t>(tree_.GetUserData(proxy)));
        hits_ += scene_.Hits(*cast, id) ? 1 : 0;
        return true;
    }
    const Cast* cast = nullptr;

  private:
    const Scene& scene_;
    const b2DynamicTree& tree_;
    std::int64_t& hits_;
};

void BM_BroadphaseBox2d(benchmark::State& state) {
    Scene scene;
    b2DynamicTree tree;
    std::vector<int32> proxies;
    std::vector<engine::Aabb> placed;
    for (int i = 0; i < static_cast<int>(scene.shapes.size()); ++i) {
        placed.push_back(scene.FatBounds(i));
        proxies.push_back(
            tree.CreateProxy(ToBox2d(placed.back()), reinterpret_cast<void*>(static_cast<std::intptr_t>(i))));
    }
    std::int64_t hits = 0;
    TreeQuery query(scene, tree, hits);
    auto frame = [&] {
        scene.MoveUnits();
        for (int i = 0; i < kUnits; ++i) {
            const engine::Aabb b = scene.FatBounds(i);
            const Vector3 d = b.GetCenter() - placed[static_cast<std::size_t>(i)].GetCenter();
            tree.MoveProxy(proxies[static_cast<std::size_t>(i)], ToBox2d(b), b2Vec2(d.x, d.z));
            placed[static_cast<std::size_t>(i)] = b;
        }
        for (const Cast& c : scene.casts) {
            query.cast = &c;
            tree.Query(&query, ToBox2d(scene.SweptBounds(c)));
        }
    };
    frame();
    state.counters["hits_first_frame"] = static_cast<double>(hits);
    for (auto _ : state)
        frame();
    state.SetItemsProcessed(state.iterations() * kCasts);
}
BENCHMARK(BM_BroadphaseBox2d)->Name("BM_Broadphase/box2d")->Unit(benchmark::kMicrosecond);

// The unit behind a collider: what a hit object asks of each collider it touches.
class Walker final : public engine::Component {
  public:
    int index = 0;
};

// The engine's scene: a body and capsule per unit (as the unit templates make them: no friction,
// upright, held at their height) and the static colliders.
struct EngineScene {
    explicit EngineScene(const Scene& scene) {
        for (int i = 0; i < scene.units; ++i) {
            engine::SceneObject* o = runtime.GetWorld().CreateObject("unit");
            o->SetLayer(kUnitLayer);
            o->GetTransform().SetPosition(scene.shapes[static_cast<std::size_t>(i)].p0 - Vector3(0, 0.4f, 0));
            auto* walker = o->AddComponent<Walker>();
            walker->index = i;
            auto* capsule = o->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(0.4f);
            capsule->SetHeight(1.8f);
            capsule->SetCenter({0.0f, 0.9f, 0.0f});
            engine::PhysicMaterial material("No_Friction", 0.0f, 0.0f);
            material.SetFrictionCombine(engine::PhysicMaterial::Combine::Minimum);
            material.SetBounceCombine(engine::PhysicMaterial::Combine::Minimum);
            capsule->SetMaterial(material);
            capsule->SetOwner(walker);
            auto* body = o->AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            body->SetConstraints(engine::kFreezePositionY | engine::kFreezeRotation);
            units.push_back(body);
        }
        for (std::size_t i = static_cast<std::size_t>(scene.units); i < scene.shapes.size(); ++i) {
            const Shape& s = scene.shapes[i];
            engine::SceneObject* o = runtime.GetWorld().CreateObject("static");
            o->GetTransform().SetPosition(s.center);
            if (s.IsBox()) {
                o->GetTransform().SetRotation(glm::quat_cast(s.axes));
                o->AddComponent<engine::BoxCollider>()->SetSize(s.halfExtents * 2.0f);
            } else {
                o->AddComponent<engine::SphereCollider>()->SetRadius(s.radius);
            }
        }
    }
    // The frame: the units are given their velocities, then the engine runs a frame.
    void Step(const Scene& scene) {
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i]->SetVelocity(scene.velocities[i]);
        runtime.Step(kFrame);
    }

    engine::Runtime runtime;
    std::vector<engine::Rigidbody*> units;
};

// The whole engine: bodies, static colliders, a frame with its physics step and the casts.
void BM_ArenaFrame(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    EngineScene world(scene);
    std::array<engine::RaycastHit, 20> buffer;
    const std::uint32_t mask = 1u << kUnitLayer;
    for (auto _ : state) {
        world.Step(scene);
        int hits = 0;
        for (const Cast& c : scene.casts)
            hits += engine::Physics::SphereCast(c.origin, c.radius, c.dir, buffer, c.length, mask);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_ArenaFrame)
    ->Args({300, 2000})
    ->Args({150, 1000})
    ->Args({75, 500})
    ->Unit(benchmark::kMicrosecond);

// The same frame in an arena without statics, as the battle arena is (its edges are a clamp, not
// colliders): the units press only on one another.
void BM_OpenArenaFrame(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
    EngineScene world(scene);
    std::array<engine::RaycastHit, 20> buffer;
    const std::uint32_t mask = 1u << kUnitLayer;
    for (auto _ : state) {
        world.Step(scene);
        int hits = 0;
        for (const Cast& c : scene.casts)
            hits += engine::Physics::SphereCast(c.origin, c.radius, c.dir, buffer, c.length, mask);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_OpenArenaFrame)->Args({300, 2000})->Unit(benchmark::kMicrosecond);

// The queries of hit objects of every kind, each finding the unit behind the colliders it touches.
void BM_ArenaQueries(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const Scene scene;
    EngineScene world(scene);
    world.Step(scene);
    std::array<engine::RaycastHit, 20> hits;
    std::array<engine::Collider*, 20> overlaps;
    const std::uint32_t mask = 1u << kUnitLayer;
    const engine::Quaternion turned = engine::QuaternionFromEuler({0.0f, 30.0f, 0.0f});
    long found = 0;
    auto touch = [&found](const engine::Collider* collider) {
        if (const auto* walker = collider->GetOwner<Walker>()) found += walker->index;
    };
    for (auto _ : state) {
        for (std::size_t i = 0; i < scene.casts.size(); ++i) {
            const Cast& c = scene.casts[i];
            switch (i % 4) {
                case 0:
                    for (int k = engine::Physics::SphereCast(c.origin, c.radius, c.dir, hits, c.length, mask);
                         k > 0; --k)
                        touch(hits[static_cast<std::size_t>(k - 1)].GetCollider());
                    break;
                case 1:
                    for (int k = engine::Physics::BoxCast(c.origin, Vector3(c.radius, 0.3f, 0.6f), c.dir,
                                                          hits, turned, c.length, mask);
                         k > 0; --k)
                        touch(hits[static_cast<std::size_t>(k - 1)].GetCollider());
                    break;
                case 2:
                    for (int k = engine::Physics::OverlapSphere(c.origin, c.radius + 0.5f, overlaps, mask);
                         k > 0; --k)
                        touch(overlaps[static_cast<std::size_t>(k - 1)]);
                    break;
                default:
                    for (int k = engine::Physics::OverlapBox(c.origin, Vector3(0.6f, 0.3f, c.radius + 0.3f),
                                                             overlaps, turned, mask);
                         k > 0; --k)
                        touch(overlaps[static_cast<std::size_t>(k - 1)]);
                    break;
            }
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(scene.casts.size()));
}
BENCHMARK(BM_ArenaQueries)->Unit(benchmark::kMicrosecond);

}  // namespace
