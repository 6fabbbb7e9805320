#include "engine/bt/CompareMethod.h"

#include <cmath>

namespace engine {

bool Compare(float left, CompareMethod method, float right, float tolerance) {
    switch (method) {
        case CompareMethod::EqualTo:
            return std::abs(left - right) <= tolerance;
        case CompareMethod::GreaterThan:
            return left > right;
        case CompareMethod::LessThan:
            return left < right;
        case CompareMethod::GreaterOrEqualTo:
            return left >= right;
        case CompareMethod::LessOrEqualTo:
            return left <= right;
    }
    return false;
}

bool Compare(int left, CompareMethod method, int right) {
    switch (method) {
        case CompareMethod::EqualTo:
            return left == right;
        case CompareMethod::GreaterThan:
            return left > right;
        case CompareMethod::LessThan:
            return left < right;
        case CompareMethod::GreaterOrEqualTo:
            return left >= right;
        case CompareMethod::LessOrEqualTo:
            return left <= right;
    }
    return false;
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
