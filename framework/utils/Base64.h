#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvan {

// Standard Base64 (RFC 4648 alphabet, "=" padding).
class Base64 {
  public:
    static std::string Encode(const std::vector<std::uint8_t>& bytes);
    // Nothing for text that is not Base64; white space between the characters is skipped.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace Ruvan
