#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/numbers/RBigNumber.h"

namespace Ruvan {

// Short texts of large numbers with unit suffixes: a letter per factor of 1,000, or a Chinese
// counting unit per factor of 10,000.
class RBigNumberHelper {
  public:
    static constexpr int kSuffixCount = 47;

    static std::string ToStringD2(const RBigNumber& bn);
    static std::string ToStringD3(const RBigNumber& bn);
    static std::string ToStringD3EN(std::int64_t longNum);
    static std::string ToStringD3CN(std::int64_t longNum);
    static std::string ToStringD3(std::int64_t longNum) { return ToStringD3CN(longNum); }

    // Developer self-test: logs sample numbers, their texts and their arithmetic.
    static void Test();

    static const std::array<std::string, kSuffixCount>& PrefixArray();
    static const std::array<std::string, kSuffixCount>& PrefixCNArray();
};

}  // namespace Ruvan
