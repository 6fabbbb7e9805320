/*
 * Shortens numbers to a few leading digits and a suffix. The RBigNumber versions normalise a copy,
 * pick the suffix from its exponent and cut the surplus digits off. The int64 versions count
 * decimal digits, pick the suffix from that count and round the last digit kept. Both suffix
 * tables are built on first use and indexed by the group of three or four digits.
 */
#include "framework/numbers/RBigNumberHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/services/Log.h"
#include "framework/numbers/ShortestText.h"

namespace Ruvan {
namespace {

constexpr const char* kLetters[RBigNumberHelper::kSuffixCount] = {
    "",  "K", "M", "G", "T", "P", "E", "Z", "Y", "A", "B", "C", "D", "F",  "H", "I",
    "J", "L", "N", "O", "Q", "R", "S", "U", "V", "W", "X", "a", "b", "c",  "d", "f",
    "h", "i", "j", "l", "n", "o", "q", "r", "s", "u", "v", "w", "x", "AA", "AB"};

constexpr const char* kChinese[12] = {"", "万", "亿", "兆", "京", "垓", "秭", "穰", "沟", "涧", "正", "载"};

// Whole-number arithmetic keeps the divisors exact. An exponent of zero or less gives 1, and 10^18
// is the largest power that fits.
std::int64_t Pow10(int exponent) {
    std::int64_t v = 1;
    for (int i = 0; i < exponent; ++i)
        v *= 10;
    return v;
}

// Expects n of zero or more: a negative number would count as one digit.
int DecimalDigits(std::int64_t n) {
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

double RoundAwayFromZero(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The whole number f x 10^p in float arithmetic, truncated.
std::string Whole(const RBigNumber& n) {
    return std::to_string(static_cast<std::int64_t>(std::trunc(static_cast<float>(n))));
}

int IntegerPart(float value) {
    return static_cast<int>(std::trunc(value));
}

}  // namespace

const std::array<std::string, RBigNumberHelper::kSuffixCount>& RBigNumberHelper::PrefixArray() {
    static const std::array<std::string, kSuffixCount> table = [] {
        std::array<std::string, kSuffixCount> t;
        for (int i = 0; i < kSuffixCount; ++i)
            t[static_cast<std::size_t>(i)] = kLetters[i];
        return t;
    }();
    return table;
}

const std::array<std::string, RBigNumberHelper::kSuffixCount>& RBigNumberHelper::PrefixCNArray() {
    static const std::array<std::string, kSuffixCount> table = [] {
        std::array<std::string, kSuffixCount> t;
        // Past the twelve counting units the entries are the letters at the same index, so index
        // 12 is "D".
        for (int i = 0; i < kSuffixCount; ++i)
            t[static_cast<std::size_t>(i)] = i < 12 ? kChinese[i] : kLetters[i];
        return t;
    }();
    return table;
}

std::string RBigNumberHelper::ToStringD2(const RBigNumber& bn) {
    RBigNumber n = bn;
    n.Check();
    const int p = n.digit;
    // Negative exponents leave here as well, so 0.5 reads "0".
    if (p < 2) return Whole(n);
    // The limit is one short of the last index because a remainder of 2 reads one entry further: p
    // = 137 is in group 45 and takes suffix 46, the last one.
    if (p / 3 >= 46) {
        engine::Log::Warning("The BigNumber is Too Big");
        return "";
    }
    const auto& suffix = PrefixArray();
    // Two digits are kept, except that a remainder of 2 keeps one and moves to the next suffix:
    // 4.5678 * 10^5 becomes "0.4M", 1.2345 * 10^4 "12K" and 1.23 * 10^30 "1.2B".
    switch (p % 3) {
        case 2:
            return ShortestText(static_cast<float>(IntegerPart(n.f)) / 10.0f) +
                   suffix[static_cast<std::size_t>(p / 3 + 1)];
        case 1:
            return std::to_string(IntegerPart(n.f * 10.0f)) + suffix[static_cast<std::size_t>(p / 3)];
        default:
            return ShortestText(static_cast<float>(IntegerPart(n.f * 10.0f)) / 10.0f) +
                   suffix[static_cast<std::size_t>(p / 3)];
    }
}

std::string RBigNumberHelper::ToStringD3(const RBigNumber& bn) {
    RBigNumber n = bn;
    n.Check();
    const int p = n.digit;
    if (p < 3) return Whole(n);
    if (p / 3 >= 46) {
        engine::Log::Warning("The BigNumber is Too Big");
        return "";
    }
    const std::string& suffix = PrefixArray()[static_cast<std::size_t>(p / 3)];
    // Three digits, cut and not rounded: 1.2345 * 10^4 gives 123, then "12.3K"; 4.5678 * 10^5
    // gives 456, then "456K".
    const int hundreds = IntegerPart(n.f * 100.0f);
    switch (p % 3) {
        case 2:
            return std::to_string(hundreds) + suffix;
        case 1:
            return ShortestText(static_cast<float>(hundreds) / 10.0f) + suffix;
        default:
            return ShortestText(static_cast<float>(hundreds) / 100.0f) + suffix;
    }
}

std::string RBigNumberHelper::ToStringD3EN(std::int64_t longNum) {
    // Negative numbers are written in full here. 9999 itself goes on and is rounded to "10K".
    if (longNum < 9999) return std::to_string(longNum);
    const int digit = DecimalDigits(longNum) - 1;
    const int level = digit / 3;
    const int rem = digit % 3;
    // q holds the four leading digits, the last of them only to round by: 1234567 gives 1234, then
    // 1.234, then "1.23M".
    const std::int64_t q = longNum / Pow10(rem + 3 * level - 3);
    const double v = RoundAwayFromZero(static_cast<double>(q) * std::pow(10.0, rem - 3), 2 - rem);
    return ShortestText(v) + PrefixArray()[static_cast<std::size_t>(level)];
}

std::string RBigNumberHelper::ToStringD3CN(std::int64_t longNum) {
    if (longNum < 99999) return std::to_string(longNum);
    const int digit = DecimalDigits(longNum) - 1;
    const int level = digit / 4;
    const int rem = digit % 4;
    // Without the clamp a remainder of 3 would ask for -1 decimals and round to tens.
    const int places = std::clamp(2 - rem, 0, 2);
    // Five leading digits here: 1234567 has level 1 and rem 2, so q is 12345, v is 123 and the
    // text is "123万".
    const std::int64_t q = longNum / Pow10(rem + 4 * level - 4);
    const double v = RoundAwayFromZero(static_cast<double>(q) * std::pow(10.0, rem - 4), places);
    return ShortestText(v) + PrefixCNArray()[static_cast<std::size_t>(level)];
}

void RBigNumberHelper::Test() {
    // 888.888 is already rounded to 8.89 * 10^2 on construction, and 1.23 * 10^30 is so far above
    // the others that adding them returns it unchanged.
    const RBigNumber samples[] = {RBigNumber(12345.0f, 0), RBigNumber(888.888f, 0), RBigNumber(4.5678f, 5),
                                  RBigNumber(1.23f, 30)};
    const float floats[] = {0.5f, 3.0f, 1000.0f};
    for (const RBigNumber& a : samples) {
        engine::Log::Info(a.ToString() + " " + ToStringD2(a) + " " + ToStringD3(a));
        for (const RBigNumber& b : samples) {
            engine::Log::Info(a.ToString() + " + " + b.ToString() + " = " + (a + b).ToString());
            engine::Log::Info(a.ToString() + " - " + b.ToString() + " = " + (a - b).ToString());
            engine::Log::Info(a.ToString() + " * " + b.ToString() + " = " + (a * b).ToString());
            engine::Log::Info(a.ToString() + " / " + b.ToString() + " = " + (a / b).ToString());
        }
        for (const float x : floats) {
            const std::string xs = ShortestText(x);
            engine::Log::Info(a.ToString() + " + " + xs + " = " + (a + x).ToString());
            engine::Log::Info(a.ToString() + " - " + xs + " = " + (a - x).ToString());
            engine::Log::Info(a.ToString() + " * " + xs + " = " + (a * x).ToString());
            engine::Log::Info(a.ToString() + " / " + xs + " = " + (a / x).ToString());
        }
    }
}

}  // namespace Ruvan
