#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/RCellParser.h"

namespace Ruvan {

// How many elements an array cell must hold; readers index some arrays directly.
struct RArrayCount {
    std::size_t min = 0;
    std::size_t max = SIZE_MAX;

    static RArrayCount Exactly(std::size_t n) { return {n, n}; }
    static RArrayCount AtLeast(std::size_t n) { return {n, SIZE_MAX}; }
};

// One column of a table: its name in the header and how a cell fills the row's field.
template <typename Row>
struct RTableColumn {
    std::string name;
    // Fills the field from the cell; the reason when the cell is not valid.
    std::function<std::optional<std::string>(Row&, std::string_view)> read;
};

template <typename Row, typename T>
RTableColumn<Row> MakeColumn(std::string name, T Row::*field, RArrayCount count = {}) {
    return RTableColumn<Row>{
        std::move(name), [field, count](Row& row, std::string_view cell) -> std::optional<std::string> {
            static_cast<void>(count);  // only array columns have a count
            if constexpr (std::is_same_v<T, std::string>) {
                row.*field = std::string(cell);
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, float>) {
                const auto value = RCellParser::Parse<T>(cell);
                if (!value) return RCellParser::Describe<T>(cell);
                row.*field = *value;
                return std::nullopt;
            } else {
                using Element = typename T::value_type;
                std::vector<Element> values;
                if (auto error = RCellParser::ParseArray<Element>(cell, values)) return error;
                if (values.size() < count.min || values.size() > count.max) {
                    return RCellParser::DescribeCount(values.size(), count.min, count.max);
                }
                row.*field = std::move(values);
                return std::nullopt;
            }
        }};
}

}  // namespace Ruvan
