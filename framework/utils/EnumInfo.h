#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Ruvan {

// The values and names of an enumeration, which C++ cannot list by itself. An enumeration that is
// logged, stepped through or named in content gets one next to its declaration:
//
//   template <>
//   struct EnumInfo<GameStatusEnum> {
//       static constexpr std::array<std::pair<GameStatusEnum, std::string_view>, 7> kEntries{{...}};
//   };
template <typename E>
struct EnumInfo;

template <typename E>
concept DescribedEnum = std::is_enum_v<E> && requires {
    EnumInfo<E>::kEntries;
};

// The name of a value; the number, as text, for a value the enumeration does not name.
template <DescribedEnum E>
std::string EnumName(E value) {
    for (const auto& [v, name] : EnumInfo<E>::kEntries)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

// The value with exactly this name, or nothing.
template <DescribedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, n] : EnumInfo<E>::kEntries)
        if (n == name) return v;
    return std::nullopt;
}

// Every value in ascending numeric order.
template <DescribedEnum E>
constexpr auto EnumValuesAscending() {
    constexpr std::size_t kCount = EnumInfo<E>::kEntries.size();
    std::array<E, kCount> values{};
    for (std::size_t i = 0; i < kCount; ++i)
        values[i] = EnumInfo<E>::kEntries[i].first;
    std::sort(values.begin(), values.end(), [](E a, E b) {
        return static_cast<std::underlying_type_t<E>>(a) < static_cast<std::underlying_type_t<E>>(b);
    });
    return values;
}

}  // namespace Ruvan
