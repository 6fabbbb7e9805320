/*
 * Converts date-times to text and back, and builds them from calendar parts. Format writes six
 * fraction digits, so for four-digit years Parse restores the exact microsecond.
 */
#include "framework/save/RDateTime.h"

#include <charconv>
#include <cstdio>

namespace Ruvan {
namespace {

// Digits are checked first because from_chars alone would accept a minus sign or stop early at a
// letter. Widths here are at most 6, so the number fits an int.
bool ReadField(std::string_view text, std::size_t at, std::size_t width, int& out) {
    if (at + width > text.size()) return false;
    const char* begin = text.data() + at;
    for (std::size_t i = 0; i < width; ++i) {
        if (begin[i] < '0' || begin[i] > '9') return false;
    }
    std::from_chars(begin, begin + width, out);
    return true;
}

}  // namespace

std::string RDateTimeText::Format(RDateTime value) {
    using namespace std::chrono;
    // floor rounds down before 1970 as well, so the time of day left over is never negative.
    const local_days day = floor<days>(value);
    const year_month_day date{day};
    const hh_mm_ss<microseconds> time{value - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%06lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()),
                  static_cast<long long>(time.subseconds().count()));
    return text;
}

std::optional<RDateTime> RDateTimeText::Parse(std::string_view text) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The length test must stay first, as it guards the indexed reads after it.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || !ReadField(text, 0, 4, y) || !ReadField(text, 5, 2, mo) ||
        !ReadField(text, 8, 2, d) || !ReadField(text, 11, 2, h) || !ReadField(text, 14, 2, mi) ||
        !ReadField(text, 17, 2, s)) {
        return std::nullopt;
    }
    long long micros = 0;
    if (text.size() > 19) {
        const std::string_view fraction = text.substr(20);
        if (text[19] != '.' || fraction.empty() || fraction.size() > 6) return std::nullopt;
        int digits = 0;
        if (!ReadField(fraction, 0, fraction.size(), digits)) return std::nullopt;
        micros = digits;
        // Scales a short fraction up to microseconds: ".5" is read as 5 and becomes 500000, ".050"
        // is read as 50 and becomes 50000.
        for (std::size_t i = fraction.size(); i < 6; ++i)
            micros *= 10;
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Two digits can still form an impossible value, such as month 13 or 29 February 2021.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return local_days{date} + hours{h} + minutes{mi} + seconds{s} + microseconds{micros};
}

RDateTime RDateTimeText::Make(int year, unsigned month, unsigned day, int hours, int minutes, int seconds) {
    using namespace std::chrono;
    // The parts are not checked as in Parse: a day past the end of its month runs on into the
    // next, so 30 February 2021 gives 2 March.
    return local_days{std::chrono::year{year} / static_cast<int>(month) / static_cast<int>(day)} +
           std::chrono::hours{hours} + std::chrono::minutes{minutes} + std::chrono::seconds{seconds};
}

}  // namespace Ruvan
