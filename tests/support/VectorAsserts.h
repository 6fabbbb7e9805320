/*
 * Compares engine vectors in tests without ending the test on a mismatch. The tolerance is
 * absolute: near 2000 neighbouring floats already lie about 0.00012 apart, more than the default,
 * so large coordinates need a wider one.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace testing_support {

// Each component within the tolerance, reported one by one.
inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectNear(const engine::Vector2& actual, const engine::Vector2& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace testing_support
