/*
 * Checks the world bounds of mesh renderers, the point list of line renderers and the evaluation
 * of gradients against values worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VectorAsserts.h"

namespace {

using engine::Vector3;

using testing_support::ExpectNear;

class RendererTest : public testing_support::EngineFixture {};

TEST_F(RendererTest, MeshBoundsFollowThePlacedShape) {
    auto* r = World().CreateObject("mesh")->AddComponent<engine::MeshRenderer>();
    r->size = {1, 2, 4};
    r->center = {0, 1, 0};
    r->GetTransform().SetPosition({10, 0, 0});
    r->GetTransform().SetLocalScale({2, 2, 2});
    r->GetTransform().SetEulerAngles({0, 90, 0});
    const engine::Bounds b = r->GetBounds();
    // The local centre is scaled before the position is added: 1 * 2 = 2 up. The size doubles to
    // (2, 4, 8), and the quarter turn about y swaps x and z.
    ExpectNear(b.center, {10, 2, 0});
    ExpectNear(b.size, {8, 4, 2});
    r->shape = engine::MeshShape::Plane;
    // A plane is flat, so its height is zero although size.y is still 2.
    EXPECT_NEAR(r->GetBounds().size.y, 0.0f, 1e-4f);
}

TEST_F(RendererTest, LinePointsAreKeptInRangeAndPlacedByTheirSpace) {
    auto* line = World().CreateObject("line")->AddComponent<engine::LineRenderer>();
    line->GetTransform().SetPosition({0, 0, 5});
    // The count has to come first, since a point set at an index beyond it is dropped.
    line->SetPositionCount(2);
    line->SetPosition(0, {1, 0, 0});
    line->SetPosition(1, {3, 0, 0});
    line->SetPosition(2, {9, 9, 9});  // beyond the count: nothing
    EXPECT_EQ(line->GetPosition(2), Vector3(0.0f));
    // In world space the transform's z of 5 is ignored; once that is off, it is added to each
    // point.
    ExpectNear(line->GetBounds().center, {2, 0, 0});
    line->useWorldSpace = false;
    ExpectNear(line->WorldPositions()[1], {3, 0, 5});
    // A negative count is taken as zero.
    line->SetPositionCount(-1);
    EXPECT_EQ(line->GetPositionCount(), 0);
}

TEST(GradientTest, BlendsBetweenKeysAndHoldsBeyondThem) {
    const engine::Gradient g({{{1, 0, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    EXPECT_EQ(g.Evaluate(0.0f), engine::Color(1, 0, 0, 1));
    // Colour and alpha have separate keys: 0.75 is halfway between the colour keys at 0.5 and 1,
    // but three quarters along the alpha keys, leaving 0.25.
    EXPECT_EQ(g.Evaluate(0.75f), engine::Color(0.5f, 0, 0.5f, 0.25f));
    EXPECT_EQ(g.Evaluate(2.0f), engine::Color(0, 0, 1, 0));
    EXPECT_EQ(engine::Gradient().Evaluate(0.3f), engine::kWhite);
}

}  // namespace
