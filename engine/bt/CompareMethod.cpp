/*
 * Evaluates one of five comparisons between two values and supplies the text for its label. Each
 * Compare overload works out equality for its own type and passes it to a shared template, which
 * does the ordering tests itself.
 */
#include "engine/bt/CompareMethod.h"

#include <cmath>

namespace engine {

namespace {

template <typename T>
bool Ordered(T left, CompareMethod method, T right, bool equal) {
    switch (method) {
        case CompareMethod::EqualTo:
            return equal;
        case CompareMethod::GreaterThan:
            return left > right;
        case CompareMethod::LessThan:
            return left < right;
        case CompareMethod::GreaterOrEqualTo:
            return left >= right;
        case CompareMethod::LessOrEqualTo:
            return left <= right;
    }
    // Reached when a number cast to the enum matches no comparison: the test is then false.
    return false;
}

}  // namespace

bool Compare(float left, CompareMethod method, float right, float tolerance) {
    // With 1.0 against 1.05 and a tolerance of 0.1, EqualTo and LessThan both hold, while
    // GreaterOrEqualTo does not.
    return Ordered(left, method, right, std::abs(left - right) <= tolerance);
}

bool Compare(int left, CompareMethod method, int right) {
    return Ordered(left, method, right, left == right);
}

std::string_view CompareLabel(CompareMethod method) {
    switch (method) {
        case CompareMethod::EqualTo:
            return " == ";
        case CompareMethod::GreaterThan:
            return " > ";
        case CompareMethod::LessThan:
            return " < ";
        case CompareMethod::GreaterOrEqualTo:
            return " >= ";
        case CompareMethod::LessOrEqualTo:
            return " <= ";
    }
    return " ? ";
}

}  // namespace engine
