#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/RTableColumn.h"

namespace Ruvan {

// One game event: a tutorial step, a level or the game beaten, a conversation, an unlock.
struct RGameEventDataData {
    std::int32_t EventID = 0;
    std::string EventName;
    // Events that must be done before this one; zero and negative ids mean none.
    std::vector<std::int32_t> PreEventList;

    using Key = std::int32_t;
    Key GetKey() const { return EventID; }
    static const std::vector<RTableColumn<RGameEventDataData>>& Columns();
};

}  // namespace Ruvan
