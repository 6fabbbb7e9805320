/*
 * Shoots a beam with no engine loop around it beyond hand-stepped frames, then reads back the
 * chain of nodes it drew, the units it hit and the effects it holds. The beam is an ordinary hit
 * object whose row and owner come from the fixture, and the chain is worked out by the controller
 * attached to it. Tests either let Frames run the whole step, hits included, or call the cast
 * directly to look at one result. Flags such as piercing or growing are set between making the
 * beam and its first cast. The expected points assume the start at (0, 1, 0) and segments of 1.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "hero/beam/BeamController.h"
#include "tests/hero/support/HitObjectFixture.h"
#include "tests/support/VectorAsserts.h"

namespace {

using namespace hit_test;
using Ruvan::BeamController;
using testing_support::ExpectNear;

constexpr std::int32_t kBeam = 400;

// A beam of the drone-beam template along +z from (0, 1, 0), segments of 1, length 6, owned by a
// player-side unit.
class BeamTest : public HitObjectFixture {
  protected:
    void SetUp() override {
        HitObjectFixture::SetUp();
        owner = MakeTarget({0, 0, -20}, Clan::Player);
    }

    static Ruvan::RHitObjectDataData BeamRow(float length = 6.0f) {
        auto row = Row(kBeam, Shape::Beam, MoveType::Fixed);
        row.prefabName = "DroneBeam";
        row.hitEffectName = "BeamHit";
        row.radius = 0.0f;
        row.size = {0.1f, 0.3f, 0.5f};
        // The row's speed field carries the beam's length; the first test reads the same number
        // back through GetLength.
        row.speed = length;
        row.duration = 5.0f;
        // Zero sets no limit on targets, so a beam that stops at one unit does so because it does
        // not pierce, not because its count ran out.
        row.TargetCount = 0;
        return row;
    }
    // Replaces the whole row table before shooting, so a loop can ask for another length each
    // time. The direction is normalized here, which lets callers pass {0, -1, 1}. Returns null if
    // no hit object was made.
    BeamController* Beam(Vector3 dir = {0, 0, 1}, float length = 6.0f) {
        SetRows({BeamRow(length)});
        beam = Shot(owner, kBeam, {0, 1, 0}, glm::normalize(dir));
        return beam != nullptr ? beam->beamController.Get() : nullptr;
    }
    // One cast by hand, as the hit object makes it.
    int Cast(BeamController& controller) {
        // The tests place or move targets right before a cast, with no frame between, so the
        // physics side has to catch up first.
        engine::Physics::SyncTransforms();
        return controller.Cast(results);
    }
    static std::vector<Vector3> Drawn(const BeamController& controller) {
        return controller.GetLineRenderer()->GetPositions();
    }

    Target* owner = nullptr;
    RHitObject* beam = nullptr;
    std::array<engine::RaycastHit, 20> results{};
};

// The node count is the length rounded up, and the first node sits at the start, so the last is at
// count - 1. A length of 6.2 gives 7 nodes ending at z = 6, and 0.8 gives a single node at the
// start.
TEST_F(BeamTest, TheChainIsShorterThanItsLengthByUpToOneSegment) {
    struct Case {
        float length;
        int nodes;
    };
    for (const Case c : {Case{6.0f, 6}, Case{6.2f, 7}, Case{0.8f, 1}}) {
        SCOPED_TRACE(c.length);
        BeamController* controller = Beam({0, 0, 1}, c.length);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->hitObj, beam);
        EXPECT_FLOAT_EQ(controller->GetLength(), c.length);
        // The line stays hidden until the first step has given it points.
        EXPECT_FALSE(controller->GetLineRenderer()->IsEnabled());
        Frames(1);
        EXPECT_TRUE(controller->GetLineRenderer()->IsEnabled());
        EXPECT_TRUE(controller->effectEnd->GetObject().ActiveSelf());
        const auto drawn = Drawn(*controller);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(c.nodes));
        ExpectNear(drawn.back(), {0, 1, static_cast<float>(c.nodes - 1)});
        // CleanAll only flags the beam; the frame after it does the sweep, so the next case starts
        // without a live beam.
        RHitObjectManager::CleanAll();
        Frames(1);
    }
}

// The enemy at z = 3.2 stops the chain at node 3, so the one at z = 5 is never reached. The ally
// at z = 1.5 stands in the way first and must neither stop the beam nor be counted.
TEST_F(BeamTest, ABeamEndsAtItsFirstHitAndReportsOnlyThatUnit) {
    BeamController* controller = Beam();
    Target* ally = MakeTarget({0, 0, 1.5f}, Clan::Player);
    Target* first = MakeTarget({0, 0, 3.2f}, Clan::Enemy);
    Target* behind = MakeTarget({0, 0, 5.0f}, Clan::Enemy);
    Frames(1);
    EXPECT_EQ(Drawn(*controller).size(), 4u);  // nodes 0 to 3
    EXPECT_EQ(beam->GetHitTargetNum(), 1);
    EXPECT_EQ(first->hits, 1);
    EXPECT_EQ(behind->hits, 0);
    EXPECT_EQ(ally->hits, 0);  // its own side is passed through
    EXPECT_EQ(controller->HitEffectCount(), 0);
    Frames(5);
    EXPECT_EQ(first->hits, 1);  // once in the beam's life
    EXPECT_FALSE(beam->NeedDespawn());
}

TEST_F(BeamTest, APiercingBeamReportsEveryUnitAndHoldsAnEffectOnEachWhileTouched) {
    BeamController* controller = Beam();
    controller->isPiercing = true;
    Target* a = MakeTarget({0, 0, 2.6f}, Clan::Enemy);
    Target* b = MakeTarget({0, 0, 4.6f}, Clan::Enemy);
    EXPECT_EQ(Cast(*controller), 2);
    EXPECT_EQ(Drawn(*controller).size(), 6u);
    EXPECT_EQ(results[0].GetCollider()->GetObject().GetComponent<Target>(), a);  // nearer first
    EXPECT_EQ(results[1].GetCollider()->GetObject().GetComponent<Target>(), b);
    // Kept because the next cast writes over results, while the effect is looked up by this
    // collider.
    const engine::Collider* colliderB = results[1].GetCollider();
    ASSERT_NE(controller->GetHitEffect(colliderB), nullptr);
    EXPECT_EQ(controller->HitEffectCount(), 2);

    // Out of the beam's path sideways, at the same depth: the next cast must drop this unit's
    // effect and keep the other.
    b->GetTransform().SetPosition({8, 0, 4.6f});
    EXPECT_EQ(Cast(*controller), 1);
    EXPECT_EQ(controller->HitEffectCount(), 1);
    EXPECT_EQ(controller->GetHitEffect(colliderB), nullptr);

    // Back in the pool, the beam lets go of its effects.
    RHitObjectManager::CleanAll();
    Frames(1);
    EXPECT_EQ(controller->HitEffectCount(), 0);
}

TEST_F(BeamTest, ABounceTurnsTheChainAtAHitAndTheSameTurnRecurs) {
    BeamController* controller = Beam();
    beam->bounce = 1;
    MakeTarget({0, 0, 2.6f}, Clan::Enemy);
    EXPECT_EQ(Cast(*controller), 1);
    const auto first = Drawn(*controller);
    ASSERT_EQ(first.size(), 6u);
    // Straight up to the hit segment (node 3), turned after it.
    const float before = engine::Angle(Vector3(0, 0, 1), first[3] - first[2]);
    const float after = engine::Angle(Vector3(0, 0, 1), first[4] - first[3]);
    EXPECT_NEAR(before, 0.0f, 1e-3f);
    EXPECT_GE(after, 20.0f - 1e-3f);
    EXPECT_LE(after, 70.0f + 1e-3f);
    EXPECT_EQ(controller->HitEffectCount(), 1);
    // A turn drawn anew at each cast would make the beam jump about from frame to frame, so a
    // second cast has to give the same points.
    Cast(*controller);
    const auto second = Drawn(*controller);
    for (std::size_t i = 0; i < first.size(); ++i)
        ExpectNear(second[i], first[i]);
}

// From the start the point lies about 56 degrees off +z (6 across, 4 along). The first segment
// barely turns and stays over 40 degrees away, while the last must be within a quarter of the
// first one's angle.
TEST_F(BeamTest, TheChainBendsTowardItsTrackedPointByTheTrackingLevel) {
    BeamController* controller = Beam();
    const Vector3 target(6, 1, 4);
    beam->trackingLevel = 0.3f;
    controller->trackPos = target;
    Cast(*controller);
    const auto bent = Drawn(*controller);
    ASSERT_EQ(bent.size(), 6u);
    // Compares segment i with the straight line from its own start to the point, so i begins at 1.
    const auto angleToTarget = [&](std::size_t i) {
        return engine::Angle(bent[i] - bent[i - 1], target - bent[i - 1]);
    };
    // Weight i / N: a little at first, almost straight at the point at the end.
    EXPECT_GT(angleToTarget(1), 40.0f);
    EXPECT_LT(angleToTarget(5), angleToTarget(1) / 4.0f);
    EXPECT_LT(glm::distance(bent[5], bent[4]), 1.0f);  // bent segments are shorter

    // At this level the chain ignores the point, though trackPos is still set, and ends straight
    // ahead.
    beam->trackingLevel = 1.3f;
    Cast(*controller);
    ExpectNear(Drawn(*controller).back(), {0, 1, 5});
}

// Each segment drops about 0.71 from a height of 1. Segment 1 has its middle at 0.65, segment 2 at
// -0.06, so the chain stops after node 1. A piercing beam goes on through the ground to its full
// length.
TEST_F(BeamTest, ADownwardBeamEndsBeforeTheFirstSegmentBelowTheGround) {
    BeamController* controller = Beam({0, -1, 1});
    Cast(*controller);
    // Segment 2's middle is below the ground: only nodes 0 and 1.
    EXPECT_EQ(Drawn(*controller).size(), 2u);
    controller->isPiercing = true;
    Cast(*controller);
    EXPECT_EQ(Drawn(*controller).size(), 6u);
}

TEST_F(BeamTest, AGrowingBeamGainsOneNodePerCast) {
    BeamController* controller = Beam();
    controller->isGrowing = true;
    // The last 6 is there on purpose: once at full length the chain stops growing.
    for (const std::size_t nodes : {1u, 2u, 3u, 4u, 5u, 6u, 6u}) {
        Cast(*controller);
        EXPECT_EQ(Drawn(*controller).size(), nodes);
    }
}

// The share is the time left over the fade time, at most 1. With a duration of 1 at 0.9 that is
// 0.1 / 0.2 = 0.5; with 0.3 at 0.24 it is 0.06 / 0.15 = 0.4.
TEST_F(BeamTest, TheLineNarrowsOverItsLastMomentsUnlessItIsBrief) {
    struct Case {
        float duration;
        float at;
        float widthShare;
    };
    // Fade time 0.2 s above a duration of 0.3 s, else 0.15 s; none at 0.15 s or less.
    for (const Case c :
         {Case{1.0f, 0.5f, 1.0f}, Case{1.0f, 0.9f, 0.5f}, Case{0.3f, 0.24f, 0.4f}, Case{0.15f, 0.1f, 1.0f}}) {
        SCOPED_TRACE(c.duration);
        BeamController* controller = Beam();
        beam->duration = c.duration;
        // Rounded, since a quotient a hair under a whole number would otherwise lose a frame.
        Frames(static_cast<int>(std::lround(c.at / kFrame)));
        // Width: size x times the template's scale factor.
        EXPECT_NEAR(controller->GetLineRenderer()->startWidth, 0.1f * controller->scaleFactor * c.widthShare,
                    1e-3f);
        RHitObjectManager::CleanAll();
        Frames(1);
    }
}

}  // namespace
