#pragma once

#include <string_view>

namespace engine {

// The comparisons a condition task can be set to, stored in tree assets by number. The measured
// value is on the left, the parameter on the right.
enum class CompareMethod {
    EqualTo = 0,
    GreaterThan = 1,
    LessThan = 2,
    GreaterOrEqualTo = 3,
    LessOrEqualTo = 4,
};

inline constexpr int kCompareMethodCount = 5;

// Floats are equal when they differ by at most `tolerance`; the other comparisons are exact.
bool Compare(float left, CompareMethod method, float right, float tolerance);
bool Compare(int left, CompareMethod method, int right);

// " == ", " > ", " < ", " >= ", " <= ": how a task label shows the comparison.
std::string_view CompareLabel(CompareMethod method);

}  // namespace engine
