#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvan {

// One monster entry of a level row: at least four fields joined by '_', the last one the weight.
//   plain  "200_1_3_10"      min..max units of type 200, weight 10
//   set    "S_200_201_5"     one unit of one of the listed types, weight 5
//   group  "G_200_200_201_5" the listed units spawned together, weight 5
// A numeric field that is not a decimal integer reads as 0.
struct RLevelEntry {
    enum class Form { Plain, Set, Group };

    static constexpr const char* kInvalidConfig = "Error: Invalid level config!";

    Form form = Form::Plain;
    // Plain: the one type; set: the choices; group: the members in spawn order.
    std::vector<std::int32_t> unitTypes;
    // Plain only: the count is drawn from min to max, both included.
    std::int32_t min = 0;
    std::int32_t max = 0;
    std::int32_t weight = 0;
    // Group only: the member fields joined again by '_', as written.
    std::string groupText;

    // Nothing for blank text; nothing and "Error: Invalid level config!" for fewer than four fields.
    static std::optional<RLevelEntry> Parse(std::string_view text);
    // The weight alone, as the draws read it; nothing and the same error for fewer than four fields.
    static std::optional<std::int32_t> ReadWeight(std::string_view text);
    // For content checks: empty when the entry is well formed (every number a decimal integer,
    // plain entries with exactly four fields and min <= max, no negative weight), else the reason.
    static std::string Check(std::string_view text);

    static std::vector<std::string_view> SplitFields(std::string_view text);
    // A decimal integer, or 0.
    static std::int32_t ReadNumber(std::string_view field);
};

}  // namespace Ruvan
