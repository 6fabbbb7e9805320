/*
 * Exercises the transform shortcuts for scaling, moving, turning and following a path by stepping
 * the engine and reading the placement back. The fixture sets a linear default ease and makes
 * objects at a given position, so each expected value is a plain share of the way. Several tests
 * depend on when a tween reads its start: the state at its first frame counts, not the state at
 * the call that made it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VectorAsserts.h"

namespace {

using engine::Ease;
using engine::PathType;
using engine::RotateMode;
using engine::Transform;
using engine::TransformTweens;
using engine::Tweens;
using engine::Vector3;

// Tweened placements settle within a thousandth.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    testing_support::ExpectNear(a, b, tolerance);
}

// The difference of two angles in degrees, in [-180, 180).
float AngleBetween(float a, float b) {
    // Comparing raw angles would fail around the wrap, where 359.99 and 0 are nearly equal. For
    // 350 and 10: 340 + 180 = 520 wraps to 160, and 160 - 180 = -20.
    return engine::Repeat360(a - b + 180.0f) - 180.0f;
}

class TransformTweensTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override { Tweens::SetDefaultEase(Ease::Linear); }
    Transform& Make(const Vector3& position = Vector3(0.0f)) {
        Transform& t = World().CreateObject("t")->GetTransform();
        t.SetPosition(position);
        return t;
    }
};

TEST_F(TransformTweensTest, ScaleAndMovesReachTheirEnds) {
    Transform& parent = Make({10, 0, 0});
    Transform& scaled = Make();
    Transform& moved = Make({1, 1, 1});
    Transform& risen = Make({1, 1, 1});
    Transform& local = Make();
    // With false the child keeps its local position rather than its world one, so it now stands at
    // the parent's (10, 0, 0). LocalMoveY then changes only the local y, giving (10, 1, 0) in the
    // world halfway through.
    local.SetParent(&parent, false);
    TransformTweens::Scale(scaled, 3.0f, 1.0f);
    TransformTweens::Move(moved, {3, 3, 3}, 1.0f);
    TransformTweens::MoveY(risen, 5.0f, 1.0f);
    TransformTweens::LocalMoveY(local, 2.0f, 1.0f);
    Runtime().RunFor(0.5, 0.1f);
    ExpectNear(scaled.GetLocalScale(), {2, 2, 2});
    ExpectNear(moved.GetPosition(), {2, 2, 2});
    ExpectNear(risen.GetPosition(), {1, 3, 1});
    ExpectNear(local.GetPosition(), {10, 1, 0});
    Runtime().RunFor(0.6, 0.1f);
    ExpectNear(scaled.GetLocalScale(), {3, 3, 3});
    ExpectNear(risen.GetPosition(), {1, 5, 1});
    ExpectNear(local.GetLocalPosition(), {0, 2, 0});
}

TEST_F(TransformTweensTest, RotationBeyond360TurnsEveryDegreeWhileFastTakesTheShortWay) {
    Transform& spun = Make();
    Transform& turned = Make();
    // A quarter of 1800 is 450, which reads as 90. The other tween treats 270 as -90 and has
    // turned -22.5 by then. Reading both only at the end could not tell the two modes apart, since
    // whole turns vanish there.
    TransformTweens::LocalRotate(spun, {0, 0, 1800}, 0.4f, RotateMode::FastBeyond360);
    TransformTweens::LocalRotate(turned, {0, 0, 270}, 0.4f);
    Runtime().RunFor(0.1, 0.05f);
    EXPECT_NEAR(AngleBetween(spun.GetLocalEulerAngles().z, 90.0f), 0.0f, 0.05f);     // 450 after a quarter
    EXPECT_NEAR(AngleBetween(turned.GetLocalEulerAngles().z, -22.5f), 0.0f, 0.05f);  // the short way back
    Runtime().RunFor(0.35, 0.05f);
    EXPECT_NEAR(AngleBetween(spun.GetLocalEulerAngles().z, 0.0f), 0.0f, 0.05f);
    EXPECT_NEAR(AngleBetween(turned.GetLocalEulerAngles().z, 270.0f), 0.0f, 0.05f);
}

TEST_F(TransformTweensTest, LookAtTurnsTowardThePointFromWhereTheObjectStandsAtTheStart) {
    Transform& t = Make();
    TransformTweens::LookAt(t, {5, 0, 0}, 0.2f);
    t.SetPosition({0, 0, 5});  // moved before the tween starts
    Runtime().RunFor(0.3, 0.1f);
    // The direction is (5, 0, 0) - (0, 0, 5). A rotation worked out when the tween was made would
    // face (1, 0, 0) instead.
    ExpectNear(t.GetForward(), glm::normalize(Vector3(5, 0, -5)));
}

TEST_F(TransformTweensTest, PathStartsWhereTheObjectStandsAndCanLookAlongIt) {
    Transform& t = Make({0, 0, 0});
    engine::PathOptions options;
    options.lookAhead = 0.01f;
    // The object's own position becomes the first point, so the path is 4 + 4 = 8 long and is
    // walked at 4 units a second. After 0.5 s it is 2 along the first leg; after 1.5 s it is 2
    // along the second and has turned to face it.
    TransformTweens::Path(t, {{0, 0, 4}, {4, 0, 4}}, 2.0f, options);
    Runtime().RunFor(0.5, 0.1f);
    ExpectNear(t.GetPosition(), {0, 0, 2});
    ExpectNear(t.GetForward(), {0, 0, 1});
    Runtime().RunFor(1.0, 0.1f);
    ExpectNear(t.GetPosition(), {2, 0, 4});
    ExpectNear(t.GetForward(), {1, 0, 0});
    Runtime().RunFor(0.6, 0.1f);
    ExpectNear(t.GetPosition(), {4, 0, 4});
}

TEST_F(TransformTweensTest, CatmullRomPathTweenPassesThroughItsPoints) {
    Transform& t = Make({0, 0, 0});
    engine::PathOptions options;
    options.type = PathType::CatmullRom;
    TransformTweens::Path(t, {{2, 0, 2}, {4, 0, 0}}, 1.0f, options);
    // The three points form a symmetric curve, so half the time falls on the middle one, within
    // the wider tolerance.
    Runtime().RunFor(0.5, 0.05f);
    ExpectNear(t.GetPosition(), {2, 0, 2}, 0.05f);
}

TEST_F(TransformTweensTest, KillingTheObjectsTweensStopsEveryShortcut) {
    Transform& t = Make();
    TransformTweens::Scale(t, 2.0f, 1.0f);
    TransformTweens::Move(t, {1, 1, 1}, 1.0f);
    Runtime().RunFor(0.5, 0.1f);
    // The kill is given the scene object, not the transform, and still finds both tweens. The
    // frames after the destruction then have nothing left to update.
    EXPECT_EQ(Tweens::Kill(t.GetObject()), 2);
    engine::Destroy(&t.GetObject());
    Runtime().RunFor(1.0, 0.1f);
    EXPECT_EQ(Tweens::Manager().ActiveCount(), 0);
}

}  // namespace
