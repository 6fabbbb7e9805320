#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvan {

// Strict, locale-free reading of one table cell: a number is the whole cell, nothing around it.
class RCellParser {
  public:
    static constexpr char kArraySeparator = '|';

    static std::optional<std::int32_t> ParseInt(std::string_view cell);
    // Finite values only, in plain or exponent notation.
    static std::optional<float> ParseFloat(std::string_view cell);

    template <typename T>
    static std::optional<T> Parse(std::string_view cell) {
        if constexpr (std::is_same_v<T, float>) {
            return ParseFloat(cell);
        } else {
            return ParseInt(cell);
        }
    }
    template <typename T>
    static std::string Describe(std::string_view cell) {
        return "'" + std::string(cell) +
               (std::is_same_v<T, float> ? "' is not a number" : "' is not an integer");
    }

    // Elements between '|'; an empty cell is an empty array, an empty element is an error.
    template <typename T>
    static std::optional<std::string> ParseArray(std::string_view cell, std::vector<T>& out) {
        out.clear();
        if (cell.empty()) return std::nullopt;
        for (const std::string_view element : Split(cell)) {
            if (element.empty()) return "an empty element in '" + std::string(cell) + "'";
            if constexpr (std::is_same_v<T, std::string>) {
                out.emplace_back(element);
            } else {
                const auto value = Parse<T>(element);
                if (!value) return Describe<T>(element);
                out.push_back(*value);
            }
        }
        return std::nullopt;
    }
    static std::string DescribeCount(std::size_t count, std::size_t min, std::size_t max);

  private:
    static std::vector<std::string_view> Split(std::string_view cell);
};

}  // namespace Ruvan
