#pragma once

#include <cstdint>
#include <vector>

namespace Ruvan {

// One event of the game-event table with its done flag and the events that must be done first.
struct GameEvent {
    std::int32_t EventID = 0;
    bool IsDone = false;
    // The positive ids of the row's PreEventList, in row order.
    std::vector<std::int32_t> PreEvents;
};

}  // namespace Ruvan
