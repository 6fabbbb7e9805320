#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "tests/support/VectorAsserts.h"

namespace {

using engine::Vector3;

// One step by hand: omega 20, x 0.4, k = 1 / 1.49184; t = -200 x 0.02 = -4.
TEST(SmoothDampTest, OneStepFollowsTheCriticallyDampedFormula) {
    float velocity = 0.0f;
    const float result = engine::SmoothDamp(0.0f, 10.0f, velocity, 0.1f, 0.02f);
    EXPECT_NEAR(result, 10.0f - 14.0f / 1.49184f, 1e-4f);
    EXPECT_NEAR(velocity, 80.0f / 1.49184f, 1e-3f);

    Vector3 v(0.0f);
    const Vector3 moved = engine::SmoothDamp(Vector3(0, 0, 0), Vector3(0, 0, 10), v, 0.1f, 0.02f);
    testing_support::ExpectNear(moved, {0, 0, 10.0f - 14.0f / 1.49184f});
    testing_support::ExpectNear(v, {0, 0, 80.0f / 1.49184f}, 1e-3f);
}

TEST(SmoothDampTest, ArrivesWithoutPassingTheTargetAndStopsThere) {
    float x = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        x = engine::SmoothDamp(x, 1.0f, velocity, 0.1f, 0.02f);
        ASSERT_LE(x, 1.0f);
    }
    EXPECT_NEAR(x, 1.0f, 1e-4f);

    // Rushing at the target: the step that would pass it lands on it with no speed left.
    float fast = 500.0f;
    EXPECT_EQ(engine::SmoothDamp(0.0f, 1.0f, fast, 0.1f, 0.02f), 1.0f);
    EXPECT_EQ(fast, 0.0f);
    Vector3 fastV(0, 0, 500);
    EXPECT_EQ(engine::SmoothDamp(Vector3(0), Vector3(0, 0, 1), fastV, 0.1f, 0.02f), Vector3(0, 0, 1));
    EXPECT_EQ(fastV, Vector3(0));

    // A smoothing time of 0 is taken as a very short one, never a division by zero.
    float still = 0.0f;
    EXPECT_TRUE(std::isfinite(engine::SmoothDamp(0.0f, 1.0f, still, 0.0f, 0.02f)));
}

TEST(VectorHelpersTest, ApproximateEqualityClampedLerpAndSignedAngles) {
    EXPECT_TRUE(engine::Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f)));
    EXPECT_FALSE(engine::Approximately(Vector3(0), Vector3(0, 0.0001f, 0)));

    EXPECT_EQ(engine::LerpClamped(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(engine::LerpClamped(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(engine::LerpClamped(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_EQ(engine::LerpClamped(Vector3(0), Vector3(2), 7.0f), Vector3(2));

    // About the up axis +z turns to +x by a positive angle.
    EXPECT_NEAR(engine::SignedAngle(engine::kForward, engine::kRight), 90.0f, 1e-4f);
    EXPECT_NEAR(engine::SignedAngle(engine::kForward, -engine::kRight), -90.0f, 1e-4f);
    EXPECT_NEAR(engine::SignedAngle(engine::kForward, -engine::kForward), 180.0f, 1e-4f);
    EXPECT_NEAR(engine::SignedAngle(engine::kForward, Vector3(1, 0, 1)), 45.0f, 1e-4f);
    EXPECT_EQ(engine::SignedAngle(Vector3(0), engine::kRight), 0.0f);
}

// LookRotation by way of the rotation matrix and glm::quat_cast: what the engine's own form, built
// without the matrix, must match bit for bit.
engine::Quaternion LookRotationThroughMatrix(const Vector3& forward, const Vector3& up) {
    const Vector3 f = engine::SafeNormalize(forward);
    if (f == Vector3(0.0f)) return engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(std::abs(f.x) < 0.9f ? engine::kRight : engine::kForward, f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

// Rows reaching each of the four largest components (w, x, y, z), forward along or against up,
// zero and tiny vectors, other ups, and a sweep of headings and pitches.
TEST(LookRotationTest, MatchesTheMatrixFormBitForBit) {
    std::vector<std::pair<Vector3, Vector3>> rows = {
        {{0, 0, 1}, engine::kUp},       {{0, 0, -1}, engine::kUp},      {{1, 0, 0}, engine::kUp},
        {{-1, 0, 0}, engine::kUp},      {{0, 1, 0}, engine::kUp},       {{0, -1, 0}, engine::kUp},
        {{0, 0, 0}, engine::kUp},       {{1e-9f, 0, 0}, engine::kUp},   {{3, -4, 12}, engine::kUp},
        {{0.2f, 5, 0}, {0, 0, 1}},      {{-2, 1, -1}, {1, 1, 0}},       {{0, 0, 1}, {0, 0, 1}},
        {{0.5f, 0, -0.5f}, {0, -1, 0}}, {{-1e-3f, 0, -1}, engine::kUp},
    };
    for (int i = 0; i < 720; ++i) {
        const float heading = static_cast<float>(i) * 0.5f * 0.0174532925f;
        const float pitch = static_cast<float>((i * 37) % 181 - 90) * 0.0174532925f;
        rows.push_back(
            {{std::sin(heading) * std::cos(pitch), std::sin(pitch), std::cos(heading) * std::cos(pitch)},
             engine::kUp});
        rows.push_back({{std::sin(heading) * 7.0f, 0.0f, std::cos(heading) * 7.0f}, engine::kUp});
    }
    for (const auto& [forward, up] : rows) {
        const engine::Quaternion expected = LookRotationThroughMatrix(forward, up);
        const engine::Quaternion got = engine::LookRotation(forward, up);
        ASSERT_EQ(std::memcmp(&expected, &got, sizeof got), 0)
            << "forward " << forward.x << " " << forward.y << " " << forward.z << " up " << up.x << " "
            << up.y << " " << up.z;
    }
}

}  // namespace
