#pragma once

#include <cstdint>

#include "engine/core/Event.h"

namespace Ruvan {

// The run's coin wallet: the total and the event that tells every coin counter on screen that it
// changed. So far the total and its event; the counter on the HUD and the reset at a run's end come
// with the loot work.
class GoldCount {
  public:
    // The total.
    static std::int32_t Coin();
    // A new total raises CoinChangeAction once with it; the same total raises nothing.
    static void SetCoin(std::int32_t value);
    // Raised with the new total.
    static engine::Event<std::int32_t>& CoinChangeAction();
    // A run's end: the total back to 0 (announced when it changes).
    static void Reset();
};

}  // namespace Ruvan
