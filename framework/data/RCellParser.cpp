/*
 * Parses table cells into numbers, cuts array cells into elements and words the message for a
 * wrong element count. Failure is reported as an empty optional, not by an exception or a default
 * value.
 */
#include "framework/data/RCellParser.h"

#include <charconv>
#include <cmath>

namespace Ruvan {

std::optional<std::int32_t> RCellParser::ParseInt(std::string_view cell) {
    std::int32_t value = 0;
    const char* end = cell.data() + cell.size();
    const auto [ptr, ec] = std::from_chars(cell.data(), end, value);
    // The end check refuses trailing text such as "12x", and the error code refuses values that do
    // not fit, such as 2147483648.
    if (cell.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<float> RCellParser::ParseFloat(std::string_view cell) {
    float value = 0.0f;
    const char* end = cell.data() + cell.size();
    const auto [ptr, ec] = std::from_chars(cell.data(), end, value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", so finiteness is checked separately.
    if (cell.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::vector<std::string_view> RCellParser::Split(std::string_view cell) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = cell.find(kArraySeparator, start);
        // Empty pieces are kept, so "a||b" gives three parts and "a|" two, and ParseArray can
        // refuse them. The parts are views into the cell's text and must not outlive it.
        parts.push_back(
            cell.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return parts;
}

std::string RCellParser::DescribeCount(std::size_t count, std::size_t min, std::size_t max) {
    std::string wanted;
    if (min == max) {
        wanted = "exactly " + std::to_string(min);
    } else if (max == SIZE_MAX) {
        // SIZE_MAX as the maximum means there is no upper limit.
        wanted = "at least " + std::to_string(min);
    } else {
        wanted = std::to_string(min) + " to " + std::to_string(max);
    }
    return std::to_string(count) + " elements where " + wanted + " are needed";
}

}  // namespace Ruvan
