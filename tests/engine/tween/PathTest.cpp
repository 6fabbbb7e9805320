#include <gtest/gtest.h>

#include <array>

#include <glm/geometric.hpp>

#include "engine/tween/InlinePath.h"
#include "engine/tween/Path.h"
#include "tests/support/VectorAsserts.h"

namespace {

using engine::Path;
using engine::PathType;
using engine::Vector3;

using testing_support::ExpectNear;

TEST(PathTest, LinearPathIsWalkedAtConstantSpeed) {
    const Path path({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, PathType::Linear);
    EXPECT_FLOAT_EQ(path.Length(), 7.0f);
    ExpectNear(path.PointAt(0.0f), {0, 0, 0});
    ExpectNear(path.PointAt(1.0f / 7.0f), {1, 0, 0});
    ExpectNear(path.PointAt(3.0f / 7.0f), {3, 0, 0});
    ExpectNear(path.PointAt(5.0f / 7.0f), {3, 2, 0});
    ExpectNear(path.PointAt(1.0f), {3, 4, 0});
    ExpectNear(path.PointAt(2.0f), {3, 4, 0});
}

TEST(PathTest, CatmullRomPassesThroughEveryPointAtEvenSpeed) {
    const Path path({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {6, 2, 0}}, PathType::CatmullRom, 10);
    // The curve is longer than the straight segments and passes through the inner points.
    EXPECT_GT(path.Length(), 3.0f * std::sqrt(8.0f));
    ExpectNear(path.PointAt(1.0f / 3.0f), {2, 2, 0}, 0.05f);
    ExpectNear(path.PointAt(0.5f), {3, 1, 0}, 0.05f);  // the middle, by symmetry
    ExpectNear(path.PointAt(1.0f), {6, 2, 0});
    // Equal shares of time cover nearly equal distances.
    const int steps = 30;
    const float even = path.Length() / steps;
    for (int i = 0; i < steps; ++i) {
        const float d =
            glm::length(path.PointAt((i + 1.0f) / steps) - path.PointAt(static_cast<float>(i) / steps));
        EXPECT_NEAR(d, even, even * 0.05f) << i;
    }
}

TEST(PathTest, ResolutionOnlyChangesHowEvenlyTheCurveIsWalked) {
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 3, 0}, {2, 0, 0}};
    const Path coarse(points, PathType::CatmullRom, 1);
    const Path fine(points, PathType::CatmullRom, 50);
    // Measured in chords only, the coarse path is shorter; both end where they should.
    EXPECT_LT(coarse.Length(), fine.Length());
    ExpectNear(coarse.PointAt(0.5f), {1, 3, 0});
    ExpectNear(fine.PointAt(0.5f), {1, 3, 0}, 0.02f);
}

TEST(PathTest, TooFewPointsGiveThePointOrZero) {
    ExpectNear(Path({}, PathType::Linear).PointAt(0.5f), {0, 0, 0});
    ExpectNear(Path({{1, 2, 3}}, PathType::CatmullRom).PointAt(0.5f), {1, 2, 3});
    ExpectNear(Path({{1, 2, 3}, {1, 2, 3}}, PathType::Linear).PointAt(0.5f), {1, 2, 3});
}

// The hinted search gives exactly the point of the full one, whichever way the walker moves
// between calls (forwards in small steps, a jump back, a repeat) and after the path is assigned
// anew over the old storage.
TEST(PathTest, AHintedWalkGivesExactlyThePointsOfTheFullSearch) {
    Path path({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {6, 2, 1}}, PathType::CatmullRom, 10);
    const float shares[] = {0.0f, 0.01f, 0.2f, 0.2f, 0.55f, 0.3f, 0.999f, 1.0f, 0.0f, 0.7f, 0.71f};
    for (int round = 0; round < 2; ++round) {
        std::size_t hint = 0;
        for (const float share : shares)
            EXPECT_EQ(path.PointAt(share, hint), path.PointAt(share)) << "round " << round << " at " << share;
        const Vector3 line[] = {{0, 3, 0}, {1, 3, 0}, {1, 3, 5}, {-2, 0, 5}};
        path.Assign(line, PathType::Linear);
    }
    EXPECT_FLOAT_EQ(path.Length(), 1.0f + 5.0f + std::sqrt(18.0f));
}

// The in-place straight path stands for Path's linear one: the same length and the same point,
// float for float, for a walker that moves on (the hinted search) or jumps, over uneven arcs, a
// segment of no length and a path of no length at all; a walker with a cursor gets the same points
// whether they come from the cursor's segment or from the path.
TEST(PathTest, AnInlinePathGivesExactlyThePointsOfTheLinearPath) {
    const std::array<std::array<Vector3, 5>, 3> curves = {{
        {{{1.5f, 3.0f, -2.0f},
          {1.71f, 3.93f, -1.62f},
          {1.9f, 4.1f, -1.3f},
          {2.3f, 3.2f, -0.7f},
          {2.9f, 1.0f, 0.1f}}},
        {{{0, 0, 0}, {0.1f, 0.7f, 0}, {0.1f, 0.7f, 0}, {-3, 0.2f, 4}, {-3, 0.2f, 4.3f}}},
        {{{2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}}},
    }};
    const float shares[] = {0.0f,  1e-7f, 0.016f, 0.049f, 0.3f,       0.3f, 0.31f, 0.32f, 0.5f,
                            0.51f, 0.2f,  0.77f,  0.78f,  0.9999999f, 1.0f, 1.5f,  -0.5f, 0.05f};
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const Path path(std::vector<Vector3>(curves[c].begin(), curves[c].end()), PathType::Linear, 10);
        engine::InlinePath<5> inlined;
        inlined.Points() = curves[c];
        inlined.Measure();
        EXPECT_EQ(inlined.Length(), path.Length()) << "curve " << c;
        std::size_t hint = 0;
        std::size_t inlineHint = 0;
        engine::InlinePath<5>::Cursor cursor;
        for (const float share : shares) {
            const Vector3 expected = path.PointAt(share, hint);
            EXPECT_EQ(inlined.PointAt(share, inlineHint), expected) << "curve " << c << " at " << share;
            EXPECT_EQ(inlineHint, hint) << "curve " << c << " at " << share;
            Vector3 walked;
            if (!engine::InlinePath<5>::PointOnSegment(cursor, share, walked))
                walked = inlined.PointAt(share, cursor);
            EXPECT_EQ(walked, expected) << "curve " << c << " at " << share;
            EXPECT_EQ(cursor.hint, hint) << "curve " << c << " at " << share;
            EXPECT_EQ(inlined.PointAt(share), path.PointAt(share)) << "curve " << c << " at " << share;
        }
    }
}

}  // namespace
