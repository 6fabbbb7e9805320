#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvan {

class RUIBase;

// The run's statistics as the lose and beat-game pop-ups show them: the labels' terms and the
// values read from the unit manager when a pop-up shows.
class RunStatistics {
  public:
    // Whole seconds of scaled game time since the run began, rounded up, so paused time is not
    // counted.
    static std::int64_t RunSeconds();
    // "{0}h {1}m {2}s" from an hour up (hours beyond a day stay hours), "{0}m {1}s" from a minute,
    // "Ns" below.
    static std::string FormatRunTime(std::int64_t seconds);
    // The enemies' summed health per second, times 100, to the nearest whole number (halves to
    // even); 0 when no time has passed.
    static std::int64_t DamageRate(double damage, std::int64_t seconds);
    // "?" without a killer, else the translated name of its unit type.
    static std::string LastHitName(std::int32_t unitType);

    // Writes every label and value child the screen holds; the last-hit row only when asked.
    static void Fill(RUIBase& screen, bool withLastHit);
    // The label and value children a screen with the table holds.
    static void AddChildren(std::vector<std::string>& children, bool withLastHit);
};

}  // namespace Ruvan
