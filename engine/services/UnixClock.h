#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Wall-clock seconds since 1970-01-01 00:00 UTC. Tests replace the source to move the clock.
class UnixClock {
  public:
    static std::int64_t Now();
    // An empty source gives the system clock back.
    static void SetSource(std::function<std::int64_t()> source);
};

}  // namespace engine
