/*
 * Writes floats and doubles as text through one template over std::to_chars, with negative zero as
 * "0".
 */
#include "framework/numbers/ShortestText.h"

#include <charconv>

namespace Ruvan {
namespace {

template <typename T>
std::string Shortest(T value) {
    // Fixed form needs over 300 characters for the largest and smallest doubles.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    if (result.ec != std::errc()) return "0";
    std::string text(buffer, result.ptr);
    if (text == "-0") text = "0";
    return text;
}

}  // namespace

std::string ShortestText(float value) {
    return Shortest(value);
}
std::string ShortestText(double value) {
    return Shortest(value);
}

}  // namespace Ruvan
