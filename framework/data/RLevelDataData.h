#pragma once

#include <string>
#include <vector>

#include "framework/data/RTableColumn.h"

namespace Ruvan {

// One wave of one level on one scene theme, keyed like "FireL2W3".
struct RLevelDataData {
    std::string LevelAndWave;
    // Monster entries (see RLevelEntry).
    std::vector<std::string> MonsterPool1;
    std::vector<std::string> MonsterPool2;

    using Key = std::string;
    const Key& GetKey() const { return LevelAndWave; }
    static const std::vector<RTableColumn<RLevelDataData>>& Columns();
};

}  // namespace Ruvan
