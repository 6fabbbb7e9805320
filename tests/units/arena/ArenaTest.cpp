/*
 * Checks the arena's geometry, x from -6 to 6 and depth z from 0 to 36, and the obstacles that
 * vanish after a while. Random places are drawn many times and held to bounds worked out by hand.
 * The tower is shared through the unit manager, so within a test the order matters: checks before
 * PlaceTower run without a tower, those after it with one.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/services/Random.h"
#include "framework/pool/RSpawnPool.h"
#include "npcs/tower/StoneTower.h"
#include "tests/support/VectorAsserts.h"
#include "tests/units/support/UnitFixture.h"
#include "units/arena/MapBoundary.h"
#include "units/arena/MovingObstacle.h"

namespace {

using namespace unit_test;
using Ruvan::MapBoundary;
using testing_support::ExpectNear;

class ArenaTest : public UnitFixture {
  protected:
    // The run's stone tower at depth `z` with that sight.
    void PlaceTower(float z, float sight) {
        engine::SceneObject* o = World().CreateObject("StoneTower");
        o->GetTransform().SetPosition({0, 0, z});
        auto* tower = o->AddComponent<Ruvan::StoneTower>();
        tower->sight = sight;
        Ruvan::RUnitManager::StoneTower() = tower;
    }
    // The depths of many draws lie in [lo, hi], and their x in [xlo, xhi].
    template <typename Draw>
    void ExpectWithin(Draw draw, float xlo, float xhi, float lo, float hi) {
        // A failed ASSERT leaves only this helper, at the first bad draw; the calling test goes on
        // with its next line.
        for (int i = 0; i < 300; ++i) {
            const Vector3 p = draw();
            ASSERT_GE(p.x, xlo);
            ASSERT_LE(p.x, xhi);
            ASSERT_GE(p.z, lo);
            ASSERT_LE(p.z, hi);
            ASSERT_EQ(p.y, 0.0f);
        }
    }
};

TEST_F(ArenaTest, ClampsAndValidityTests) {
    // x 8 comes back to 6 and z -1 to 0, while the height of 2 is kept.
    ExpectNear(MapBoundary::FixGroundPosition({8, 2, -1}), {6, 2, 0});
    ExpectNear(MapBoundary::FixGroundPosition({-9, 0, 50}), {-6, 0, 36});
    ExpectNear(MapBoundary::FixGroundPosition({1, 5, 20}), {1, 5, 20});
    EXPECT_TRUE(MapBoundary::IsValidPosition({6, 0, 36}));
    // The edges count as inside, and the height of 9 plays no part.
    EXPECT_TRUE(MapBoundary::IsValidPosition({-6, 9, 0}));
    EXPECT_FALSE(MapBoundary::IsValidPosition({6.01f, 0, 10}));
    EXPECT_FALSE(MapBoundary::IsValidPosition({0, 0, -0.01f}));

    EXPECT_TRUE(MapBoundary::IsValidUnitPosition({0, 0, 6}, 0.5f));  // no tower
    PlaceTower(5, 6);
    // With the tower at depth 5, a unit of radius 0.5 is refused 3 away and accepted 3.5 away.
    // Both are within the sight of 6, so this check is looser than the random placement, which
    // keeps clear of the whole sight.
    EXPECT_FALSE(MapBoundary::IsValidUnitPosition({0, 0, 8}, 0.5f));
    EXPECT_TRUE(MapBoundary::IsValidUnitPosition({0, 0, 8.5f}, 0.5f));
}

TEST_F(ArenaTest, RandomPlacesStayInsideAndOutOfTheTowersSight) {
    ExpectWithin([] { return MapBoundary::RandomGroundPosition(); }, -6, 6, 0, 36);
    // The radius comes off every side: 6 - 0.5 = 5.5 across, and 0.5 to 36 - 0.5 = 35.5 in depth.
    ExpectWithin([] { return MapBoundary::RandomUnitPosition(0.5f); }, -5.5f, 5.5f, 0.5f, 35.5f);
    // A radius wider than the arena crosses the bounds; they are taken in order.
    ExpectWithin([] { return MapBoundary::RandomUnitPosition(7.0f); }, -1, 1, 7, 29);
    // Depths of 37 and more lie past the arena's 36, so this draw is not clamped to the ground.
    ExpectWithin([] { return MapBoundary::RandomPositionWithRange(40, 3); }, -6, 6, 37, 43);
    // A negative range works like its positive: 10 - 2 to 10 + 2.
    ExpectWithin([] { return MapBoundary::RandomPositionWithRange(10, -2); }, -6, 6, 8, 12);
    PlaceTower(5, 6);
    // The near bound is now the tower's depth plus its sight plus the radius: 5 + 6 + 0.5 = 11.5.
    ExpectWithin([] { return MapBoundary::RandomUnitPosition(0.5f); }, -5.5f, 5.5f, 11.5f, 35.5f);
}

TEST_F(ArenaTest, AFleeingUnitRunsAwayFromTheThreat) {
    // Without a tower one exact place is expected, and its depth of 39 shows that it is not held
    // to the arena's 36.
    ExpectNear(MapBoundary::RandomFarPosition({0, 0, 20}, {0, 0, 30}), {0, 0, 39});
    // The sight ends at 5 + 7 = 12, which leaves 36 - 12 = 24 in depth, and a quarter of that is
    // 6.
    PlaceTower(5, 7);  // the sight's edge at 12, a quarter of the rest 6
    ExpectWithin([] { return MapBoundary::RandomFarPosition({0, 0, 20}, {0, 0, 33}); }, -6, 6, 12, 24);
    ExpectWithin([] { return MapBoundary::RandomFarPosition({0, 0, 20}, {0, 0, 15}); }, -6, 6, 24, 36);
    ExpectWithin([] { return MapBoundary::RandomFarPosition({0, 0, 25}, {0, 0, 20}); }, -6, 6, 25, 36);
    // The bounds allow depths down to 6 here, nearer than the sight's edge at 12.
    ExpectWithin([] { return MapBoundary::RandomFarPosition({0, 0, 18}, {0, 0, 20}); }, -6, 6, 6, 18);
}

TEST_F(ArenaTest, SurroundingPlacesKeepTheirDistanceAndAvoidTheTower) {
    // A range of 0 gives back the centre itself, even though the minimum distance is 1.
    ExpectNear(MapBoundary::RandomSurroundPosition({2, 0, 20}, 0, 1), {2, 0, 20});
    for (int i = 0; i < 300; ++i) {
        const float d =
            glm::distance(MapBoundary::RandomSurroundPosition({0, 0, 20}, 4, 1), Vector3(0, 0, 20));
        // The range is added to the minimum, so distances run from 1 to 1 + 4 = 5, with a little
        // room for float rounding.
        ASSERT_GE(d, 1.0f - 1e-4f);
        ASSERT_LE(d, 5.0f + 1e-4f);
    }
    EXPECT_EQ(MapBoundary::RandomSurroundPosition({0, 2, 20}, 4, 1).y, 2.0f);       // the centre's height
    ExpectNear(MapBoundary::RandomSurroundPosition({6, 0, 36}, 0, 3), {6, 0, 36});  // clamped

    // Around the tower itself no draw gets clear of it: the tenth is taken. Each draw takes two
    // numbers from the random source.
    PlaceTower(5, 6);
    // Counts the random numbers one call uses. It reads the value that follows the call, then
    // replays the same seed until that value turns up; the values passed on the way are the ones
    // the call took. -1 means it was not among the first 41.
    const auto drawsTaken = [](Vector3 centre) {
        engine::Random::Seed(99);
        MapBoundary::RandomSurroundUnitPosition(centre, 1, 0.5f);
        const float next = engine::Random::Value();
        engine::Random::Seed(99);
        for (int n = 0; n <= 40; ++n) {
            if (engine::Random::Value() == next) return n;
        }
        return -1;
    };
    // Ten tries of two numbers each.
    EXPECT_EQ(drawsTaken({0, 0, 5}), 20);
    EXPECT_LE(glm::distance(MapBoundary::RandomSurroundUnitPosition({0, 0, 5}, 1, 0.5f), Vector3(0, 0, 5)),
              3.0f);
    // This far from the tower the first try is already clear, so only two numbers go.
    EXPECT_EQ(drawsTaken({0, 0, 15}), 2);
}

TEST_F(ArenaTest, AMovingObstacleJumpsThenGoesInSmokeAfterThreeSeconds) {
    engine::SceneObject* prop = World().CreateObject("Crate");
    auto* body = prop->AddComponent<engine::Rigidbody>();
    // Gravity would pull down the upward speed that is checked after two steps.
    body->SetUseGravity(false);
    prop->AddComponent<Ruvan::MovingObstacle>();
    Runtime().Step(0.02f);
    Runtime().Step(0.02f);
    EXPECT_GE(body->GetVelocity().y, 5.0f);
    EXPECT_LE(body->GetVelocity().y, 10.0f);
    const auto smokes = [this] {
        int n = 0;
        for (engine::SceneObject* root : World().Roots())
            if (root->ActiveSelf() && root->GetName() == "SmallSmoke") ++n;
        return n;
    };
    // With the two steps of 0.02 this comes to about 2.84 seconds, just short of three; the next
    // 0.4 carries it past.
    Runtime().RunFor(2.8f, 0.05f);
    EXPECT_TRUE(prop->ActiveSelf());
    EXPECT_EQ(smokes(), 0);
    Runtime().RunFor(0.4f, 0.05f);
    // A prop that a map holds goes out of sight; it smokes once.
    EXPECT_FALSE(prop->ActiveSelf());
    EXPECT_EQ(smokes(), 1);

    // One from the pool goes back to it.
    engine::SceneObject* prototype = World().CreateObject("Barrel");
    prototype->AddComponent<Ruvan::MovingObstacle>();
    prototype->SetActive(false);
    engine::SceneObject* pooled = Ruvan::RSpawnPool::Spawn(prototype);
    ASSERT_NE(pooled, nullptr);
    // Counted from the spawn, 3.2 seconds is again just past the three.
    Runtime().RunFor(3.2f, 0.05f);
    EXPECT_FALSE(Ruvan::RSpawnPool::IsInUsed(pooled));
}

}  // namespace
