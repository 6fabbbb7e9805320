#pragma once

#include <cstdint>

namespace Ruvan {

// The run's analytics events with their integer properties in their order, sent through the
// engine's analytics service only while the unit manager's tracking is on (the service itself
// records nothing before the player's consent).
class RunAnalytics {
  public:
    static constexpr std::int64_t kFailByHero = 1;
    static constexpr std::int64_t kFailByTower = 2;

    // Whole seconds of game time since `since`, a started second counting as a full one.
    static std::int64_t SecondsSince(float since);

    static void RunStart();
    static void LoadRun();
    static void BeatLevel();
    static void FailGame(std::int64_t failType);
    static void BeatGame();
};

}  // namespace Ruvan
