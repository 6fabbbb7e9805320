#pragma once

#include <string>

namespace engine {

// Identifiers that must not repeat between processes or installations: drawn from the system's
// random device, never from the game's seeded source.
class UniqueId {
  public:
    // 32 lower-case hexadecimal digits (128 random bits).
    static std::string New();
    // `digits` decimal digits, each uniformly drawn.
    static std::string NewDigits(int digits);
    // `length` characters of A-Z, a-z and 0-9, each uniformly drawn.
    static std::string NewAlphanumeric(int length);
};

}  // namespace engine
