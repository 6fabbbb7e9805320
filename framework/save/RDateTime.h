#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvan {

// A local date and time of day, to the microsecond.
using RDateTime = std::chrono::local_time<std::chrono::microseconds>;

class RDateTimeText {
  public:
    // "2020-06-01T08:30:00.000000", the form the save store keeps.
    static std::string Format(RDateTime value);
    // Nothing when the text is not of that form (the fraction may be left out).
    static std::optional<RDateTime> Parse(std::string_view text);

    static RDateTime Make(int year, unsigned month, unsigned day, int hours = 0, int minutes = 0,
                          int seconds = 0);
};

}  // namespace Ruvan
