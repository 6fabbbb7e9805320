#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvan {

// The saved record of the game events: the ids of the done events, as {"Events":[10000,10001]}.
struct EventStatusClass {
    std::vector<std::int32_t> Events;

    // Compact JSON, without indentation.
    std::string ToJson() const;
    // Nothing when the text is not such a record; entries that are not 32-bit integers are skipped
    // with a warning that names the source.
    static std::optional<EventStatusClass> FromJson(std::string_view text, std::string_view source);
};

}  // namespace Ruvan
