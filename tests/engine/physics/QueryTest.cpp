#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/CastGrid.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Collider;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

// What a cast should report: every broad-phase candidate swept alone, nearest first and, at one
// distance, in enable order.
struct Expected {
    std::uint32_t serial;
    Collider* collider;
    engine::geometry::CastHit hit;
};

std::vector<Expected> SweptOneByOne(engine::PhysicsWorld& world, const engine::Shape& shape,
                                    const Vector3& direction, float maxDistance, bool triggers) {
    const Vector3 dir = engine::SafeNormalize(direction);
    const float length = dir == Vector3(0.0f) ? 0.0f : maxDistance;
    engine::Aabb swept = shape.GetBounds();
    engine::Aabb end = swept;
    end.min += dir * length;
    end.max += dir * length;
    swept.Encapsulate(end);
    std::vector<Expected> expected;
    world.Broadphase().Query(swept, ~0u, [&](int id) {
        const engine::PhysicsWorld::Proxy& p = world.Proxies()[static_cast<std::size_t>(id)];
        if (p.trigger && !triggers) return;
        engine::geometry::CastHit h;
        if (engine::geometry::Sweep(shape, dir, length, p.shape, h))
            expected.push_back({p.serial, p.collider, h});
    });
    std::sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
        const float da = a.hit.distance + 0.0f;
        const float db = b.hit.distance + 0.0f;
        return da != db ? da < db : a.serial < b.serial;
    });
    return expected;
}

class QueryTest : public testing_support::PhysicsFixture {
  protected:
    // One collider of the given kind whose near face is the plane z = 4.5, spanning y 0 to 1 or more.
    Collider* Target(const std::string& kind) {
        if (kind == "sphere") return Sphere({0.0f, 0.5f, 5.0f}, 0.5f);
        if (kind == "box") return Box({0.0f, 0.5f, 5.0f}, Vector3(1.0f));
        return Capsule({0.0f, 1.0f, 5.0f}, 0.5f, 2.0f);
    }
};

// Each query shape against each collider shape: a hit at the expected distance, or none.
struct ShapeCase {
    std::string target;
    std::string query;
    float size;  // radius or half extent of the query shape
    bool hit;
    float distance;
};

class QueryShapes : public QueryTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(QueryShapes, FindsTheNearFace) {
    const ShapeCase& c = GetParam();
    Collider* target = Target(c.target);
    const Vector3 origin(0.0f, 0.5f, 0.0f);
    const Vector3 forward(0.0f, 0.0f, 1.0f);
    std::array<RaycastHit, 4> hits;
    std::array<Collider*, 4> found{};
    int n = 0;
    if (c.query == "ray") n = Physics::Raycast(origin, forward, hits);
    if (c.query == "sphereCast") n = Physics::SphereCast(origin, c.size, forward, hits);
    if (c.query == "boxCast") n = Physics::BoxCast(origin, Vector3(c.size), forward, hits);
    if (c.query == "overlapSphere") n = Physics::OverlapSphere({0.0f, 0.5f, 4.0f}, c.size, found);
    if (c.query == "overlapBox") n = Physics::OverlapBox({0.0f, 0.5f, 4.0f}, Vector3(c.size), found);
    ASSERT_EQ(n, c.hit ? 1 : 0);
    if (!c.hit) return;
    if (c.query.starts_with("overlap")) {
        EXPECT_EQ(found[0], target);
        return;
    }
    EXPECT_EQ(hits[0].GetCollider(), target);
    EXPECT_NEAR(hits[0].distance, c.distance, 2e-3f);
    EXPECT_NEAR(hits[0].normal.z, -1.0f, 2e-2f);
    EXPECT_NEAR(hits[0].point.z, 4.5f, 2e-3f);
}

std::vector<ShapeCase> ShapeCases() {
    std::vector<ShapeCase> cases;
    for (const char* t : {"sphere", "box", "capsule"}) {
        cases.push_back({t, "ray", 0.0f, true, 4.5f});
        cases.push_back({t, "sphereCast", 0.25f, true, 4.25f});
        cases.push_back({t, "boxCast", 0.25f, true, 4.25f});
        cases.push_back({t, "overlapSphere", 0.6f, true, 0.0f});
        cases.push_back({t, "overlapSphere", 0.4f, false, 0.0f});
        cases.push_back({t, "overlapBox", 0.55f, true, 0.0f});
        cases.push_back({t, "overlapBox", 0.45f, false, 0.0f});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(All, QueryShapes, testing::ValuesIn(ShapeCases()), [](const auto& info) {
    return info.param.target + "_" + info.param.query + "_" + std::to_string(info.index);
});

TEST_F(QueryTest, CastsMissWhatLiesBesideOrBeyondTheirLength) {
    for (const char* kind : {"sphere", "box", "capsule"}) {
        Collider* target = Target(kind);
        std::array<RaycastHit, 4> hits;
        EXPECT_EQ(Physics::Raycast({0.6f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}, hits), 0) << kind;
        EXPECT_EQ(Physics::SphereCast({0.0f, 0.5f, 0.0f}, 0.25f, {0.0f, 0.0f, 1.0f}, hits, 4.0f), 0) << kind;
        EXPECT_EQ(Physics::BoxCast({0.0f, 0.5f, 0.0f}, Vector3(0.25f), {0.0f, 0.0f, -1.0f}, hits), 0) << kind;
        World().DestroyImmediate(&target->GetObject());
    }
}

// Casts whose length ends just short of the near face miss; just past it, they hit at the face. A
// box that stands still reaches a capsule with a turned corner, not with its faces.
TEST_F(QueryTest, CastsTellJustShortFromJustReaching) {
    for (const char* kind : {"sphere", "capsule"}) {
        Collider* target = Target(kind);
        std::array<RaycastHit, 4> hits;
        const Vector3 origin(0.0f, 0.5f, 0.0f);
        const Vector3 forward(0.0f, 0.0f, 1.0f);
        const engine::Quaternion upright(1.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(Physics::SphereCast(origin, 0.25f, forward, hits, 4.24f), 0) << kind;
        EXPECT_EQ(Physics::BoxCast(origin, Vector3(0.25f), forward, hits, upright, 4.24f), 0) << kind;
        ASSERT_EQ(Physics::SphereCast(origin, 0.25f, forward, hits, 4.26f), 1) << kind;
        EXPECT_NEAR(hits[0].distance, 4.25f, 2e-3f) << kind;
        ASSERT_EQ(Physics::BoxCast(origin, Vector3(0.25f), forward, hits, upright, 4.26f), 1) << kind;
        EXPECT_NEAR(hits[0].distance, 4.25f, 2e-3f) << kind;
        const Vector3 near(0.0f, 0.5f, 4.2f);
        EXPECT_EQ(Physics::BoxCast(near, Vector3(0.25f), forward, hits, upright, 0.0f), 0) << kind;
        ASSERT_EQ(Physics::BoxCast(near, Vector3(0.25f), forward, hits,
                                   engine::QuaternionFromEuler({0, 45, 0}), 0.0f),
                  1)
            << kind;
        EXPECT_EQ(hits[0].distance, 0.0f) << kind;
        World().DestroyImmediate(&target->GetObject());
    }
}

TEST_F(QueryTest, OrientedBoxesTurnWithTheirRotation) {
    // A unit box turned 45 degrees about y reaches 0.707 to each side.
    Box({0.0f, 0.5f, 5.0f}, Vector3(1.0f), "turned", {0.0f, 45.0f, 0.0f});
    std::array<RaycastHit, 2> hits;
    EXPECT_EQ(Physics::Raycast({0.65f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}, hits), 1);
    EXPECT_NEAR(hits[0].distance, 5.0f - 0.707f + 0.65f, 2e-3f);
    EXPECT_EQ(Physics::Raycast({0.75f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}, hits), 0);
    // A turned query box reaches a collider an upright one of the same size misses.
    Sphere({0.9f, 0.5f, 0.0f}, 0.1f, "side");
    std::array<Collider*, 2> found{};
    EXPECT_EQ(Physics::OverlapBox({0.0f, 0.5f, 0.0f}, Vector3(0.6f), found), 0);
    EXPECT_EQ(Physics::OverlapBox({0.0f, 0.5f, 0.0f}, Vector3(0.6f), found,
                                  engine::QuaternionFromEuler({0, 45, 0})),
              1);
}

TEST_F(QueryTest, CastsReportStartOverlapsFirstAtDistanceZero) {
    Collider* inside = Sphere({0.0f, 0.5f, 0.0f}, 1.0f, "inside");
    Collider* ahead = Box({0.0f, 0.5f, 6.0f}, Vector3(1.0f), "ahead");
    std::array<RaycastHit, 4> hits;
    for (float radius : {0.0f, 0.3f}) {
        ASSERT_EQ(Physics::SphereCast({0.0f, 0.5f, 0.2f}, radius, {0.0f, 0.0f, 1.0f}, hits), 2);
        EXPECT_EQ(hits[0].GetCollider(), inside);
        EXPECT_EQ(hits[0].distance, 0.0f);
        EXPECT_EQ(hits[0].normal, Vector3(0.0f, 0.0f, -1.0f));
        EXPECT_EQ(hits[1].GetCollider(), ahead);
    }
    ASSERT_EQ(Physics::BoxCast({0.0f, 0.5f, 0.2f}, Vector3(0.2f), {0.0f, 0.0f, 1.0f}, hits), 2);
    EXPECT_EQ(hits[0].GetCollider(), inside);
    EXPECT_EQ(hits[0].distance, 0.0f);
}

TEST_F(QueryTest, ZeroLengthCastsReportOnlyWhatTheShapeOverlaps) {
    Sphere({0.0f, 0.5f, 0.0f}, 0.5f, "here");
    Sphere({0.0f, 0.5f, 3.0f}, 0.5f, "there");
    std::array<RaycastHit, 4> hits;
    EXPECT_EQ(Physics::SphereCast({0.0f, 0.5f, 0.8f}, 0.4f, {0.0f, 0.0f, 1.0f}, hits, 0.0f), 1);
    EXPECT_EQ(Physics::BoxCast({0.0f, 0.5f, 0.8f}, Vector3(0.4f), {0.0f, 0.0f, 0.0f}, hits), 1);
    EXPECT_EQ(Physics::Raycast({0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 0.0f}, hits), 1);
    EXPECT_EQ(Physics::Raycast({0.0f, 0.5f, 1.5f}, {0.0f, 0.0f, 0.0f}, hits), 0);
    for (const RaycastHit& h : hits) {
        EXPECT_FALSE(std::isnan(h.normal.x) || std::isnan(h.point.x) || std::isnan(h.distance));
    }
    std::array<Collider*, 2> found{};
    EXPECT_EQ(Physics::OverlapSphere({0.0f, 0.5f, 0.1f}, 0.0f, found), 1);  // a point inside
    EXPECT_EQ(Physics::OverlapSphere({0.0f, 0.5f, 1.5f}, 0.0f, found), 0);
}

TEST_F(QueryTest, LayerMasksAndTriggersFilterResults) {
    engine::Layers::SetName(8, "RUnit");
    Collider* unit = Sphere({0.0f, 0.5f, 2.0f}, 0.5f, "unit");
    unit->GetObject().SetLayer(8);
    Collider* trigger = Sphere({0.0f, 0.5f, 4.0f}, 0.5f, "trigger");
    trigger->SetIsTrigger(true);
    std::array<RaycastHit, 4> hits;
    const Vector3 o(0.0f, 0.5f, 0.0f);
    const Vector3 f(0.0f, 0.0f, 1.0f);
    const auto unitMask = engine::Layers::GetMask({"RUnit"});
    EXPECT_EQ(Physics::SphereCast(o, 0.1f, f, hits, 10.0f, unitMask), 1);
    EXPECT_EQ(hits[0].GetCollider(), unit);
    EXPECT_EQ(Physics::SphereCast(o, 0.1f, f, hits, 10.0f, ~unitMask), 1);
    EXPECT_EQ(hits[0].GetCollider(), trigger);
    EXPECT_EQ(
        Physics::SphereCast(o, 0.1f, f, hits, 10.0f, Physics::kAllLayers, QueryTriggerInteraction::Ignore),
        1);
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics::SphereCast(o, 0.1f, f, hits, 10.0f), 1);
    EXPECT_EQ(
        Physics::SphereCast(o, 0.1f, f, hits, 10.0f, Physics::kAllLayers, QueryTriggerInteraction::Collide),
        2);
    // The default ray mask leaves out the "Ignore Raycast" layer.
    unit->GetObject().SetLayer(engine::Layers::NameToLayer("Ignore Raycast"));
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::Raycast(o, f, hits, 10.0f), 0);
}

TEST_F(QueryTest, BufferLimitsKeepTheNearestAndOverlapsInEnableOrder) {
    std::vector<Collider*> row;
    for (int i = 5; i >= 1; --i)
        row.push_back(Sphere({0.0f, 0.5f, 2.0f * static_cast<float>(i)}, 0.5f, "s" + std::to_string(i)));
    std::array<RaycastHit, 2> two;
    ASSERT_EQ(Physics::SphereCast({0.0f, 0.5f, 0.0f}, 0.2f, {0.0f, 0.0f, 1.0f}, two), 2);
    EXPECT_EQ(two[0].GetCollider(), row[4]);
    EXPECT_EQ(two[1].GetCollider(), row[3]);
    std::array<Collider*, 3> three{};
    ASSERT_EQ(Physics::OverlapSphere({0.0f, 0.5f, 6.0f}, 10.0f, three), 3);
    EXPECT_EQ(three[0], row[0]);
    EXPECT_EQ(three[2], row[2]);
    EXPECT_EQ(Physics::OverlapSphere({0.0f, 0.5f, 6.0f}, 10.0f, std::span<Collider*>{}), 0);
}

// A crowd of walkers (capsules), balls and crates over many cells on both sides of the origin,
// moved about so the cells hold them in another order than they were enabled in. Every cast gives
// what sweeping its shape against each collider on its own gives, bit for bit, nearest first and
// ties (the overlaps at the start) in enable order: casts with a few results and with more than
// the short sort handles, rays, boxes, and the nearest-only ray.
TEST_F(QueryTest, CastsGiveWhatEachColliderSweptAloneGivesInTheirOrder) {
    std::mt19937 random(19);
    auto uniform = [&random](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    std::vector<Collider*> colliders;  // in enable order
    for (int i = 0; i < 90; ++i) {
        const Vector3 at(uniform(-7.0f, 7.0f), 1.0f, uniform(-7.0f, 7.0f));
        if (i % 9 == 0) {
            colliders.push_back(
                Box(at, Vector3(uniform(0.3f, 1.2f)), "crate", {0.0f, uniform(0.0f, 90.0f), 0.0f}));
        } else if (i % 5 == 0) {
            colliders.push_back(Sphere(at, uniform(0.2f, 0.6f), "ball"));
        } else {
            colliders.push_back(Capsule(at, 0.4f, 2.0f, "walker"));
        }
    }
    for (int i = 0; i < 60; ++i) {
        Collider* c = colliders[static_cast<std::size_t>(random() % colliders.size())];
        c->GetTransform().SetPosition(Vector3(uniform(-7.0f, 7.0f), 1.0f, uniform(-7.0f, 7.0f)));
    }
    Physics::SyncTransforms();

    struct Expected {
        float distance;
        std::size_t order;
        engine::geometry::CastHit hit;
    };
    std::array<RaycastHit, 40> hits;
    for (int round = 0; round < 300; ++round) {
        const Vector3 from(uniform(-8.0f, 8.0f), uniform(0.2f, 2.0f), uniform(-8.0f, 8.0f));
        const float a = uniform(0.0f, 6.2831853f);
        const Vector3 dir(std::sin(a), 0.0f, std::cos(a));
        const int kind = round % 3;  // sphere, ray, box
        const float size = kind == 1 ? 0.0f : (round % 7 == 0 ? uniform(2.0f, 4.0f) : uniform(0.1f, 0.8f));
        const float length = round % 5 == 0 ? 0.0f : uniform(0.1f, 6.0f);
        const engine::Quaternion turn = engine::QuaternionFromEuler({0.0f, uniform(0.0f, 90.0f), 0.0f});
        const engine::Shape shape = kind == 2 ? engine::Shape::MakeBox(from, turn, Vector3(size))
                                              : engine::Shape::MakeSphere(from, size);
        std::vector<Expected> expected;
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            engine::geometry::CastHit h;
            // The queries sweep along the direction made unit length again.
            if (engine::geometry::Sweep(shape, engine::SafeNormalize(dir), length,
                                        colliders[i]->GetWorldShape(), h))
                expected.push_back({h.distance, i, h});
        }
        std::sort(expected.begin(), expected.end(), [](const Expected& x, const Expected& y) {
            return x.distance != y.distance ? x.distance < y.distance : x.order < y.order;
        });
        const int n = kind == 2 ? Physics::BoxCast(from, Vector3(size), dir, hits, turn, length)
                                : Physics::SphereCast(from, size, dir, hits, length);
        ASSERT_EQ(static_cast<std::size_t>(n), std::min(expected.size(), hits.size())) << "round " << round;
        for (int i = 0; i < n; ++i) {
            const Expected& e = expected[static_cast<std::size_t>(i)];
            const RaycastHit& h = hits[static_cast<std::size_t>(i)];
            ASSERT_EQ(h.GetCollider(), colliders[e.order]) << "round " << round << ", result " << i;
            EXPECT_EQ(h.distance, e.hit.distance);
            EXPECT_EQ(h.point, e.hit.point);
            EXPECT_EQ(h.normal, e.hit.normal);
        }
        RaycastHit nearest;
        if (kind == 1 && length > 0.0f) {
            ASSERT_EQ(Physics::Raycast(from, dir, nearest, length), !expected.empty());
            if (!expected.empty()) {
                EXPECT_EQ(nearest.GetCollider(), colliders[expected.front().order]);
            }
        }
    }
}

// Between two casts of one frame, colliders move (read again at once), are disabled and enabled
// again, change layer and size; later a collider far away, one larger than many cells and a cast
// covering very many cells join in. Every cast gives what sweeping each collider alone gives.
TEST_F(QueryTest, CastsFollowEveryChangeBetweenTwoCasts) {
    std::mt19937 random(29);
    auto uniform = [&random](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    std::vector<Collider*> colliders;
    std::vector<bool> enabled;
    std::vector<int> enableOrder;  // ties come in the order the colliders were last enabled
    int enables = 0;
    for (int i = 0; i < 40; ++i) {
        const Vector3 at(uniform(-6.0f, 6.0f), 1.0f, uniform(-6.0f, 6.0f));
        colliders.push_back(i % 7 == 0   ? static_cast<Collider*>(Box(at, Vector3(uniform(0.3f, 1.2f))))
                            : i % 3 == 0 ? static_cast<Collider*>(Sphere(at, uniform(0.2f, 0.6f)))
                                         : static_cast<Collider*>(Capsule(at, 0.4f, 2.0f)));
        enabled.push_back(true);
        enableOrder.push_back(enables++);
    }
    std::array<RaycastHit, 64> hits;
    auto check = [&](int round, float querySize) {
        const Vector3 from(uniform(-7.0f, 7.0f), uniform(0.2f, 2.0f), uniform(-7.0f, 7.0f));
        const float a = uniform(0.0f, 6.2831853f);
        const Vector3 dir(std::sin(a), 0.0f, std::cos(a));
        const bool box = round % 2 == 0;
        const float length = round % 3 == 0 ? 0.0f : uniform(0.1f, 4.0f);
        const engine::Shape shape =
            box ? engine::Shape::MakeBox(from, engine::Quaternion(), Vector3(querySize))
                : engine::Shape::MakeSphere(from, querySize);
        struct Expected {
            float distance;
            std::size_t order;
        };
        std::vector<Expected> expected;
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            if (!enabled[i] || colliders[i]->GetObject().GetLayer() == 2) continue;
            engine::geometry::CastHit h;
            if (engine::geometry::Sweep(shape, engine::SafeNormalize(dir), length,
                                        colliders[i]->GetWorldShape(), h))
                expected.push_back({h.distance, i});
        }
        std::sort(expected.begin(), expected.end(), [&](const Expected& x, const Expected& y) {
            return x.distance != y.distance ? x.distance < y.distance
                                            : enableOrder[x.order] < enableOrder[y.order];
        });
        const int n =
            box ? Physics::BoxCast(from, Vector3(querySize), dir, hits, engine::Quaternion(), length)
                : Physics::SphereCast(from, querySize, dir, hits, length);
        ASSERT_EQ(static_cast<std::size_t>(n), std::min(expected.size(), hits.size())) << "round " << round;
        for (int i = 0; i < n; ++i) {
            const Expected& e = expected[static_cast<std::size_t>(i)];
            ASSERT_EQ(hits[static_cast<std::size_t>(i)].GetCollider(), colliders[e.order])
                << "round " << round << ", result " << i;
            EXPECT_EQ(hits[static_cast<std::size_t>(i)].distance, e.distance);
        }
    };
    for (int round = 0; round < 400; ++round) {
        const std::size_t i = random() % colliders.size();
        Collider* c = colliders[i];
        switch (round % 4) {
            case 0:
                c->GetTransform().SetPosition(Vector3(uniform(-6.0f, 6.0f), 1.0f, uniform(-6.0f, 6.0f)));
                Physics::SyncTransforms();
                break;
            case 1:
                enabled[i] = !enabled[i];
                c->SetEnabled(enabled[i]);
                if (enabled[i]) enableOrder[i] = enables++;
                break;
            case 2:
                c->GetObject().SetLayer(c->GetObject().GetLayer() == 2 ? 0 : 2);
                break;
            default:
                if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c))
                    sphere->SetRadius(uniform(0.2f, 1.5f));
                break;
        }
        if (round == 250) {
            colliders.push_back(Sphere({1e5f, 1.0f, 1e5f}, 0.5f, "far"));
            enabled.push_back(true);
            enableOrder.push_back(enables++);
        }
        if (round == 150) {
            colliders.push_back(Box({0.0f, -1.0f, 0.0f}, Vector3(40.0f, 1.0f, 40.0f), "floor"));
            enabled.push_back(true);
            enableOrder.push_back(enables++);
        }
        check(round, round % 5 == 0 ? uniform(1.0f, 3.0f) : uniform(0.0f, 0.6f));
        check(round, round % 5 == 0 ? uniform(1.0f, 3.0f) : uniform(0.0f, 0.6f));
        if (round % 50 == 0) check(round, 40.0f);  // more cells than the broad phase walks
    }
}

// A table of casts against a crowd packed on and around the 2 m cell borders, each held to what
// the spatial hash finds for its swept box, swept alone and put in the results' order (distance,
// then enable order), bit for bit: on a border, zero length and zero direction, across many cells,
// more than 20 results into short and long buffers, and a NaN origin (which the hash answers).
TEST_F(QueryTest, CastsGiveWhatTheSpatialHashGivesSweptAlone) {
    std::vector<Collider*> colliders;
    for (int x = -3; x <= 3; ++x) {
        for (int z = -3; z <= 3; ++z) {
            const Vector3 at(static_cast<float>(x), 1.0f, static_cast<float>(z));
            if ((x + z) % 5 == 0) {
                colliders.push_back(Box(at, Vector3(0.6f), "crate", {0.0f, 30.0f, 0.0f}));
            } else if ((x + z) % 2 == 0) {
                colliders.push_back(Sphere(at, 0.45f, "ball"));
            } else {
                colliders.push_back(Capsule(at, 0.4f, 2.0f, "walker"));
            }
        }
    }
    Physics::SyncTransforms();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vector3 from;
        Vector3 dir;
        float size;  // sphere radius, or the box's half extent when box
        float length;
        bool box;
        std::size_t buffer;
    };
    const Case cases[] = {
        {"on a border", {2.0f, 1.0f, -2.0f}, {1.0f, 0.0f, 0.0f}, 0.25f, 0.3f, false, 20},
        {"zero length", {0.0f, 1.0f, 2.0f}, {0.0f, 0.0f, 1.0f}, 0.6f, 0.0f, false, 20},
        {"zero direction", {-2.0f, 1.2f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.3f, 4.0f, false, 20},
        {"a ray across many cells", {-3.5f, 1.0f, -3.5f}, {1.0f, 0.0f, 1.0f}, 0.0f, 12.0f, false, 20},
        {"over 20 into 20", {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 2.5f, 1.0f, false, 20},
        {"over 20 into 60", {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 2.5f, 1.0f, false, 60},
        {"a box over borders", {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, 2.0f, 0.5f, true, 60},
        {"a NaN origin", {nan, 1.0f, 0.5f}, {0.0f, 0.0f, 1.0f}, 0.3f, 2.0f, false, 60},
    };
    for (const Case& c : cases) {
        const engine::Shape shape =
            c.box ? engine::Shape::MakeBox(c.from, engine::Quaternion(), Vector3(c.size))
                  : engine::Shape::MakeSphere(c.from, c.size);
        const std::vector<Expected> expected = SweptOneByOne(world, shape, c.dir, c.length, true);
        if (std::string(c.name).starts_with("over 20")) {
            ASSERT_GT(expected.size(), 20u) << c.name;
        }
        std::vector<RaycastHit> hits(c.buffer);
        const int n = c.box ? Physics::BoxCast(c.from, Vector3(c.size), c.dir, hits, engine::Quaternion(),
                                               c.length, Physics::kAllLayers)
                            : Physics::SphereCast(c.from, c.size, c.dir, hits, c.length, Physics::kAllLayers);
        ASSERT_EQ(static_cast<std::size_t>(n), std::min(expected.size(), c.buffer)) << c.name;
        for (int i = 0; i < n; ++i) {
            const Expected& e = expected[static_cast<std::size_t>(i)];
            const RaycastHit& h = hits[static_cast<std::size_t>(i)];
            ASSERT_EQ(h.GetCollider(), e.collider) << c.name << ", result " << i;
            EXPECT_EQ(std::memcmp(&h.distance, &e.hit.distance, sizeof(float)), 0)
                << c.name << ", result " << i;
            EXPECT_EQ(std::memcmp(&h.point, &e.hit.point, sizeof(Vector3)), 0) << c.name << ", result " << i;
            EXPECT_EQ(std::memcmp(&h.normal, &e.hit.normal, sizeof(Vector3)), 0)
                << c.name << ", result " << i;
        }
    }
    EXPECT_EQ(colliders.size(), 49u);
}

// A crowd of walkers packed many to a cell (several blocks of the grid per cell, some standing on
// the cell borders), a box, a trigger and a collider placed at NaN among them. Sphere casts (the
// path that makes no Shape) and the same casts through the general entry give, bit for bit and in
// order, what the broad phase's candidates swept one by one give; a buffer kept from one cast to
// the next holds the same references again.
TEST_F(QueryTest, SphereCastsInACrowdGiveWhatEachCandidateSweptGives) {
    std::vector<Collider*> colliders;
    for (int x = 0; x < 9; ++x) {
        for (int z = 0; z < 9; ++z) {
            const Vector3 at(-2.0f + 0.5f * static_cast<float>(x), 1.0f,
                             -2.0f + 0.5f * static_cast<float>(z));
            colliders.push_back(Capsule(at, 0.3f, 2.0f, "walker"));
        }
    }
    colliders.push_back(Box({0.0f, 1.0f, 2.0f}, Vector3(0.8f), "crate", {0.0f, 30.0f, 0.0f}));
    Collider* trigger = Sphere({1.0f, 1.0f, -1.0f}, 0.6f, "zone");
    trigger->SetIsTrigger(true);
    colliders.push_back(trigger);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    colliders.push_back(Sphere({nan, 1.0f, 0.5f}, 0.4f, "lost"));
    Physics::SyncTransforms();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
    struct Case {
        const char* name;
        Vector3 from;
        Vector3 dir;
        float radius;
        float length;
        QueryTriggerInteraction triggers;
    };
    const Case cases[] = {
        {"small, inside the crowd",
         {0.1f, 1.2f, 0.3f},
         {1.0f, 0.0f, 0.0f},
         0.25f,
         0.2f,
         QueryTriggerInteraction::UseGlobal},
        {"on a cell corner",
         {0.0f, 1.2f, 0.0f},
         {0.0f, 0.0f, 1.0f},
         0.25f,
         0.2f,
         QueryTriggerInteraction::UseGlobal},
        {"a lingering area",
         {0.5f, 1.2f, 0.5f},
         {0.0f, 0.0f, 1.0f},
         1.5f,
         0.0f,
         QueryTriggerInteraction::UseGlobal},
        {"a swing over 20",
         {-0.5f, 1.2f, -0.5f},
         {1.0f, 0.0f, 1.0f},
         1.8f,
         0.3f,
         QueryTriggerInteraction::Ignore},
        {"into the crate and the zone",
         {0.0f, 1.0f, 0.9f},
         {0.0f, 0.0f, 1.0f},
         0.3f,
         2.0f,
         QueryTriggerInteraction::Collide},
        {"a ray along a border",
         {2.0f, 1.0f, -3.0f},
         {0.0f, 0.0f, 1.0f},
         0.0f,
         6.0f,
         QueryTriggerInteraction::UseGlobal},
        {"no direction",
         {0.2f, 1.0f, 0.2f},
         {0.0f, 0.0f, 0.0f},
         0.4f,
         3.0f,
         QueryTriggerInteraction::UseGlobal},
        {"from outside, reaching in",
         {-3.5f, 1.0f, 0.1f},
         {1.0f, 0.0f, 0.0f},
         0.2f,
         2.0f,
         QueryTriggerInteraction::UseGlobal},
        {"over the lost one's cell",
         {0.2f, 1.0f, 0.6f},
         {0.0f, 0.0f, -1.0f},
         0.5f,
         1.0f,
         QueryTriggerInteraction::UseGlobal},
    };
    std::array<RaycastHit, 20> kept;
    for (const Case& c : cases) {
        const engine::Shape shape = engine::Shape::MakeSphere(c.from, c.radius);
        const std::vector<Expected> expected =
            SweptOneByOne(world, shape, c.dir, c.length, c.triggers != QueryTriggerInteraction::Ignore);
        if (std::string(c.name).ends_with("over 20")) {
            ASSERT_GT(expected.size(), 20u) << c.name;
        }
        for (int pass = 0; pass < 3; ++pass) {
            // Twice into the kept buffer, then once through the general entry into a new one.
            std::array<RaycastHit, 20> fresh;
            std::array<RaycastHit, 20>& hits = pass < 2 ? kept : fresh;
            const int n = pass < 2
                              ? Physics::SphereCast(c.from, c.radius, c.dir, hits, c.length,
                                                    Physics::kAllLayers, c.triggers)
                              : world.Cast(shape, c.dir, hits, c.length, Physics::kAllLayers, c.triggers);
            ASSERT_EQ(static_cast<std::size_t>(n), std::min(expected.size(), hits.size())) << c.name;
            for (int i = 0; i < n; ++i) {
                const Expected& e = expected[static_cast<std::size_t>(i)];
                const RaycastHit& h = hits[static_cast<std::size_t>(i)];
                ASSERT_EQ(h.GetCollider(), e.collider) << c.name << ", pass " << pass << ", result " << i;
                EXPECT_EQ(std::memcmp(&h.distance, &e.hit.distance, sizeof(float)), 0)
                    << c.name << ", result " << i;
                EXPECT_EQ(std::memcmp(&h.point, &e.hit.point, sizeof(Vector3)), 0)
                    << c.name << ", result " << i;
                EXPECT_EQ(std::memcmp(&h.normal, &e.hit.normal, sizeof(Vector3)), 0)
                    << c.name << ", result " << i;
            }
        }
    }
}

TEST_F(QueryTest, DisabledMovedAndDestroyedCollidersAreSeenAsTheyAre) {
    Collider* c = Sphere({0.0f, 0.5f, 2.0f}, 0.5f);
    std::array<RaycastHit, 2> hits;
    const Vector3 o(0.0f, 0.5f, 0.0f);
    const Vector3 f(0.0f, 0.0f, 1.0f);
    c->SetEnabled(false);
    EXPECT_EQ(Physics::Raycast(o, f, hits), 0);
    c->SetEnabled(true);
    EXPECT_EQ(Physics::Raycast(o, f, hits), 1);
    // Moved by code: seen there after the next physics step, or at once after SyncTransforms.
    c->GetTransform().SetPosition({5.0f, 0.5f, 2.0f});
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::Raycast(o, f, hits), 0);
    c->GetTransform().SetPosition({0.0f, 0.5f, 2.0f});
    Steps(1);
    ASSERT_EQ(Physics::Raycast(o, f, hits), 1);
    engine::Destroy(&c->GetObject());
    Steps(1);
    EXPECT_EQ(Physics::Raycast(o, f, hits), 0);
    EXPECT_EQ(hits[0].GetCollider(), nullptr);  // the kept hit knows its collider is gone
}

// A buffer cast into frame after frame reports what it touches now: the same collider again, one
// made where a destroyed one stood, and another in the slot of one that moved away.
TEST_F(QueryTest, AKeptBufferReportsWhatTheCastTouchesNow) {
    const Vector3 o(0.0f, 0.5f, 0.0f);
    const Vector3 f(0.0f, 0.0f, 1.0f);
    Collider* first = Sphere({0.0f, 0.5f, 2.0f}, 0.5f, "first");
    std::array<RaycastHit, 2> hits;
    RaycastHit closest;
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_EQ(Physics::SphereCast(o, 0.2f, f, hits, 10.0f), 1);
        EXPECT_EQ(hits[0].GetCollider(), first);
        ASSERT_TRUE(Physics::Raycast(o, f, closest, 10.0f));
        EXPECT_EQ(closest.GetCollider(), first);
    }
    engine::Destroy(&first->GetObject());
    Steps(1);
    Collider* second = Sphere({0.0f, 0.5f, 3.0f}, 0.5f, "second");
    ASSERT_EQ(Physics::SphereCast(o, 0.2f, f, hits, 10.0f), 1);
    EXPECT_EQ(hits[0].GetCollider(), second);
    EXPECT_NEAR(hits[0].distance, 2.3f, 2e-3f);
    ASSERT_TRUE(Physics::Raycast(o, f, closest, 10.0f));
    EXPECT_EQ(closest.GetCollider(), second);
    Collider* third = Sphere({0.0f, 0.5f, 5.0f}, 0.5f, "third");
    second->GetTransform().SetPosition({5.0f, 0.5f, 3.0f});
    Physics::SyncTransforms();
    ASSERT_EQ(Physics::SphereCast(o, 0.2f, f, hits, 10.0f), 1);
    EXPECT_EQ(hits[0].GetCollider(), third);
    EXPECT_NEAR(hits[0].distance, 4.3f, 2e-3f);
}

TEST_F(QueryTest, ALayerChangeIsSeenByTheNextQueryAndAParentsMoveByTheNextStep) {
    Collider* c = Sphere({0.0f, 0.5f, 2.0f}, 0.5f);
    std::array<RaycastHit, 2> hits;
    const Vector3 o(0.0f, 0.5f, 0.0f);
    const Vector3 f(0.0f, 0.0f, 1.0f);
    const std::uint32_t layer9 = 1u << 9;
    EXPECT_EQ(Physics::Raycast(o, f, hits, 10.0f, layer9), 0);
    c->GetObject().SetLayer(9);
    EXPECT_EQ(Physics::Raycast(o, f, hits, 10.0f, layer9), 1);
    std::array<Collider*, 2> found{};
    EXPECT_EQ(Physics::OverlapSphere({0.0f, 0.5f, 2.0f}, 0.1f, found, ~layer9), 0);
    // A collider on a child follows its parent, which the child's own transform never hears of.
    engine::SceneObject* parent = Object("parent", {0.0f, 0.0f, 0.0f});
    c->GetTransform().SetParent(&parent->GetTransform());
    Steps(1);
    parent->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(Physics::Raycast(o, f, hits, 10.0f, layer9), 1);  // as the last step left it
    Steps(1);
    EXPECT_EQ(Physics::Raycast(o, f, hits, 10.0f, layer9), 0);
    EXPECT_EQ(Physics::Raycast({5.0f, 0.5f, 0.0f}, f, hits, 10.0f, layer9), 1);
}

// What a query's user is after: the unit behind each collider, found without a search.
class Unit final : public engine::Component {};
class Part final : public engine::Component {};

TEST_F(QueryTest, CollidersLeadToTheirOwner) {
    engine::SceneObject* root = Object("unit", {0.0f, 0.0f, 0.0f});
    Unit* unit = root->AddComponent<Unit>();
    auto* body = World().CreateObject("body", &root->GetTransform())->AddComponent<engine::SphereCollider>();
    EXPECT_EQ(body->GetOwner(), nullptr);
    body->SetOwner(unit);
    std::array<Collider*, 1> found{};
    ASSERT_EQ(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 0.1f, found), 1);
    EXPECT_EQ(found[0]->GetOwner<Unit>(), unit);
    EXPECT_EQ(found[0]->GetOwner(), unit);
    EXPECT_EQ(found[0]->GetOwner<Part>(), nullptr);  // another class: none
    // Set as its base class, asked for as itself: still found.
    body->SetOwner(static_cast<engine::Component*>(unit));
    EXPECT_EQ(body->GetOwner<Unit>(), unit);
    engine::Destroy(unit);
    Steps(1);
    EXPECT_EQ(body->GetOwner(), nullptr);  // the owner is gone
    EXPECT_EQ(body->GetOwner<Unit>(), nullptr);
}

TEST_F(QueryTest, ClosestPointOnEachShape) {
    Collider* shapes[] = {Target("sphere"), nullptr, nullptr};
    shapes[1] = Box({3.0f, 0.5f, 5.0f}, Vector3(1.0f));
    shapes[2] = Capsule({-3.0f, 1.0f, 5.0f}, 0.5f, 2.0f);
    for (Collider* c : shapes) {
        const Vector3 center = c->GetTransform().GetPosition();
        const Vector3 outside = center + Vector3(0.0f, 0.0f, -3.0f);
        EXPECT_NEAR(c->ClosestPoint(outside).z, 4.5f, 1e-4f);
        EXPECT_EQ(c->ClosestPoint(center), center);  // inside: the point itself
    }
    // Scaled objects scale their colliders.
    shapes[0]->GetTransform().SetLocalScale(Vector3(2.0f));
    EXPECT_NEAR(shapes[0]->ClosestPoint({0.0f, 0.5f, 0.0f}).z, 4.0f, 1e-4f);
    EXPECT_NEAR(shapes[0]->GetBounds().GetSize().x, 2.0f, 1e-4f);
}

TEST_F(QueryTest, FindGroundReportsTheFirstSolidBelow) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::FindGround({1.0f, 3.0f, 1.0f}, hit));
    EXPECT_EQ(hit.GetCollider(), nullptr);
    EXPECT_FLOAT_EQ(hit.distance, 3.0f);
    EXPECT_EQ(hit.normal, engine::kUp);
    Collider* step = Box({1.0f, 0.5f, 1.0f}, Vector3(2.0f, 1.0f, 2.0f));
    Sphere({1.0f, 2.0f, 1.0f}, 0.2f)->SetIsTrigger(true);  // triggers are not ground
    ASSERT_TRUE(Physics::FindGround({1.0f, 3.0f, 1.0f}, hit));
    EXPECT_EQ(hit.GetCollider(), step);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::FindGround({1.0f, 3.0f, 1.0f}, hit, 1.5f));
    Physics::SetGroundEnabled(false);
    EXPECT_FALSE(Physics::FindGround({5.0f, 3.0f, 5.0f}, hit));
}

}  // namespace

namespace {

// Turned boxes against spheres and capsules whose radius is the exact distance between them give
// or take a little (so many pairs lie right at the surface) or a lot: a box cast standing or
// moving reports a start overlap exactly when the exact segment-box distance is within the radius
// (a moving one may still touch within the cast tolerance).
TEST(BoxSweepTest, StartOverlapsFollowTheExactDistance) {
    std::mt19937 random(23);
    auto uniform = [&random](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    int overlaps = 0;
    for (int round = 0; round < 6000; ++round) {
        const Vector3 center(uniform(-30.0f, 30.0f), uniform(0.0f, 2.0f), uniform(-30.0f, 30.0f));
        const engine::Quaternion turn = engine::QuaternionFromEuler(
            {uniform(-30.0f, 30.0f), uniform(0.0f, 360.0f), uniform(-30.0f, 30.0f)});
        const Vector3 half(uniform(0.05f, 1.0f), uniform(0.05f, 1.0f), uniform(0.05f, 1.0f));
        const engine::Shape box = engine::Shape::MakeBox(center, turn, half);
        const Vector3 a = center + Vector3(uniform(-2.5f, 2.5f), uniform(-1.5f, 1.5f), uniform(-2.5f, 2.5f));
        const Vector3 b = round % 3 == 0 ? a : a + Vector3(uniform(-0.3f, 0.3f), uniform(0.5f, 2.0f), 0.0f);
        Vector3 onSegment;
        Vector3 onBox;
        const float exact = engine::geometry::SegmentBox(a, b, box, onSegment, onBox);
        const float apart = std::sqrt(exact);
        const float nudge = round % 2 == 0 ? uniform(-1e-3f, 1e-3f) : uniform(-0.4f, 0.4f);
        const float radius = std::max(0.01f, apart * (1.0f + nudge));
        const engine::Shape roundShape = engine::Shape::MakeCapsule(a, b, radius);
        const bool touches = exact <= radius * radius;
        overlaps += touches ? 1 : 0;
        const float a2 = uniform(0.0f, 6.2831853f);
        const Vector3 dir(std::sin(a2), 0.0f, std::cos(a2));
        for (const float length : {0.0f, 0.5f}) {
            engine::geometry::CastHit hit;
            const bool found = engine::geometry::Sweep(box, dir, length, roundShape, hit);
            if (touches) {
                ASSERT_TRUE(found) << "round " << round << ", length " << length;
                EXPECT_EQ(hit.distance, 0.0f);
                EXPECT_EQ(hit.point, engine::geometry::ClosestPoint(roundShape, center));
                EXPECT_EQ(hit.normal, -dir);
            } else if (length == 0.0f) {
                EXPECT_FALSE(found) << "round " << round;
            }
        }
    }
    // Both sides are well represented.
    EXPECT_GT(overlaps, 1500);
    EXPECT_LT(overlaps, 4500);
}

// The cast grid's sphere sweep against the scalar one, field by field to the bit: spheres and
// capsules (upright and tilted), starts on the core, inside, at the surface (where the start test
// is decided by rounding), near and far; casts of zero and some length, zero radius, no direction.
TEST(SphereSweepTest, PackedItemsGiveTheScalarSweepsBits) {
    std::mt19937 random(31);
    auto uniform = [&random](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    int overlaps = 0;
    int sweeps = 0;
    for (int round = 0; round < 20000; ++round) {
        const Vector3 p0(uniform(-40.0f, 40.0f), uniform(0.0f, 2.0f), uniform(-40.0f, 40.0f));
        Vector3 p1 = p0;
        if (round % 4 == 1) p1 = p0 + Vector3(0.0f, uniform(0.1f, 2.0f), 0.0f);
        if (round % 4 == 2)
            p1 = p0 + Vector3(uniform(-1.0f, 1.0f), uniform(-1.0f, 1.0f), uniform(-1.0f, 1.0f));
        const float targetRadius = round % 9 == 0 ? 0.0f : uniform(0.05f, 1.5f);
        const engine::Shape shape = p0 == p1 ? engine::Shape::MakeSphere(p0, targetRadius)
                                             : engine::Shape::MakeCapsule(p0, p1, targetRadius);
        engine::CastGrid::Item item;
        item.p0 = shape.p0;
        item.radius = shape.radius;
        item.p1 = shape.p1;
        item.ba = shape.p1 - shape.p0;
        item.baba = glm::dot(item.ba, item.ba);
        const float radius = round % 7 == 0 ? 0.0f : uniform(0.05f, 3.0f);
        // The start: on the core, or at a distance around the reach (often just at it), or far.
        const Vector3 onCore = p0 + (p1 - p0) * uniform(-0.2f, 1.2f);
        const float a = uniform(0.0f, 6.2831853f);
        const Vector3 away(std::sin(a), uniform(-0.5f, 0.5f), std::cos(a));
        const float reach =
            (radius + targetRadius) * (round % 2 == 0 ? 1.0f + uniform(-1e-6f, 1e-6f) : uniform(0.0f, 2.5f));
        const Vector3 o = round % 11 == 0 ? onCore : onCore + engine::SafeNormalize(away) * reach;
        const float b = uniform(0.0f, 6.2831853f);
        const Vector3 dir =
            round % 13 == 0 ? Vector3(0.0f)
                            : engine::SafeNormalize(Vector3(std::sin(b), uniform(-0.3f, 0.3f), std::cos(b)));
        const float length = round % 3 == 0 ? 0.0f : uniform(0.0f, 3.0f);
        const engine::geometry::SphereSweep sweep{o, radius, dir, length};
        engine::geometry::CastHit scalar;
        engine::geometry::CastHit packed;
        const bool found = engine::geometry::SweepSphereRound(sweep, item, scalar);
        ASSERT_EQ(engine::geometry::SweepSphereRoundPacked(sweep, item, packed), found) << "round " << round;
        if (!found) continue;
        overlaps += scalar.distance == 0.0f ? 1 : 0;
        sweeps += scalar.distance > 0.0f ? 1 : 0;
        EXPECT_EQ(std::memcmp(&scalar.distance, &packed.distance, sizeof scalar.distance), 0)
            << "round " << round;
        EXPECT_EQ(std::memcmp(&scalar.point, &packed.point, sizeof scalar.point), 0) << "round " << round;
        EXPECT_EQ(std::memcmp(&scalar.normal, &packed.normal, sizeof scalar.normal), 0) << "round " << round;
        // And both as the general sweep gives it for the shape.
        engine::geometry::CastHit general;
        ASSERT_TRUE(
            engine::geometry::Sweep(engine::Shape::MakeSphere(o, radius), dir, length, shape, general));
        EXPECT_EQ(std::memcmp(&general.point, &packed.point, sizeof general.point), 0) << "round " << round;
    }
    // Start overlaps and sweeps that close the gap are both well represented.
    EXPECT_GT(overlaps, 4000);
    EXPECT_GT(sweeps, 1000);
}

}  // namespace
