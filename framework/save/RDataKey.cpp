/*
 * Converts keys to text and back through one table, with the decimal number as the fallback in
 * both directions, so a key without a name survives the round trip: 7 becomes "7" and then 7
 * again.
 */
#include "framework/save/RDataKey.h"

#include <array>
#include <charconv>
#include <utility>

namespace Ruvan {
namespace {

// Values are stored under these names, so changing one leaves values saved under the old name
// unfound.
constexpr std::array<std::pair<DataKeyEnum, std::string_view>, 1> kNames = {{
    {DataKeyEnum::None, "None"},
}};

}  // namespace

std::string RDataKey::Name(DataKeyEnum key) {
    for (const auto& [value, name] : kNames) {
        if (value == key) return std::string(name);
    }
    return std::to_string(static_cast<std::int32_t>(key));
}

std::optional<DataKeyEnum> RDataKey::FromName(std::string_view name) {
    for (const auto& [value, known] : kNames) {
        if (known == name) return value;
    }
    std::int32_t number = 0;
    const auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    // from_chars stops at the first character that does not fit, so the end is compared too: "12a"
    // is refused, as is a number too large for 32 bits.
    if (name.empty() || ec != std::errc() || ptr != name.data() + name.size()) return std::nullopt;
    return static_cast<DataKeyEnum>(number);
}

std::string_view RDataKey::TypeName(DataTypeEnum type) {
    switch (type) {
        case DataTypeEnum::Bool:
            return "Bool";
        case DataTypeEnum::Int:
            return "Int";
        case DataTypeEnum::Long:
            return "Long";
        case DataTypeEnum::Float:
            return "Float";
        case DataTypeEnum::Datetime:
            return "Datetime";
        case DataTypeEnum::String:
            return "String";
    }
    return "Unknown";
}

}  // namespace Ruvan
