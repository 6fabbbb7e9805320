/*
 * Checks the comparison of two numbers by a chosen method, for floats with a tolerance and for
 * integers without one, and the label text of the methods.
 */
#include <gtest/gtest.h>

#include "engine/bt/CompareMethod.h"

namespace {

using engine::CompareMethod;

TEST(CompareMethodTest, FloatsAreEqualWithinTheToleranceAndOtherwiseExact) {
    struct Case {
        float left;
        CompareMethod method;
        float right;
        bool expected;
    };
    // The tolerance of 0.05 widens equality alone: 10.04 equals 10.0 and 10.06 does not, yet 10.01
    // is already greater than 10.0 and 9.99 already fails GreaterOrEqualTo. EqualTo and
    // GreaterThan can therefore both hold for the same pair, such as 10.01 and 10.0.
    const Case cases[] = {
        {10.04f, CompareMethod::EqualTo, 10.0f, true},
        {10.06f, CompareMethod::EqualTo, 10.0f, false},
        {9.96f, CompareMethod::EqualTo, 10.0f, true},
        {10.01f, CompareMethod::GreaterThan, 10.0f, true},
        {10.0f, CompareMethod::GreaterThan, 10.0f, false},
        {9.99f, CompareMethod::LessThan, 10.0f, true},
        {10.0f, CompareMethod::LessThan, 10.0f, false},
        {10.0f, CompareMethod::GreaterOrEqualTo, 10.0f, true},
        {9.99f, CompareMethod::GreaterOrEqualTo, 10.0f, false},
        {10.0f, CompareMethod::LessOrEqualTo, 10.0f, true},
        {10.01f, CompareMethod::LessOrEqualTo, 10.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Compare(c.left, c.method, c.right, 0.05f), c.expected)
            << c.left << " vs " << c.right << " by " << static_cast<int>(c.method);

    // The integer calls pass no tolerance, so the neighbours 3 and 4 differ.
    EXPECT_TRUE(engine::Compare(3, CompareMethod::EqualTo, 3));
    EXPECT_FALSE(engine::Compare(3, CompareMethod::EqualTo, 4));
    EXPECT_TRUE(engine::Compare(2, CompareMethod::LessThan, 3));
    EXPECT_FALSE(engine::Compare(3, CompareMethod::GreaterThan, 3));
}

TEST(CompareMethodTest, LabelsShowTheComparison) {
    // The spaces on both sides are part of the label, so it can stand between two operands as it
    // is.
    EXPECT_EQ(engine::CompareLabel(CompareMethod::EqualTo), " == ");
    EXPECT_EQ(engine::CompareLabel(CompareMethod::GreaterThan), " > ");
    EXPECT_EQ(engine::CompareLabel(CompareMethod::LessThan), " < ");
    EXPECT_EQ(engine::CompareLabel(CompareMethod::GreaterOrEqualTo), " >= ");
    EXPECT_EQ(engine::CompareLabel(CompareMethod::LessOrEqualTo), " <= ");
}

}  // namespace
