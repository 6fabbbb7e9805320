#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/RTableColumn.h"

namespace Ruvan {

// One weighted pool of items (or units, for the summon pools).
struct RItemPoolDataData {
    std::int32_t RItemPoolType = 0;
    std::string RItemPoolName;
    // Entries "id_weight", two decimal integers joined by one underscore.
    std::vector<std::string> RItemList;

    using Key = std::int32_t;
    Key GetKey() const { return RItemPoolType; }
    static const std::vector<RTableColumn<RItemPoolDataData>>& Columns();
};

}  // namespace Ruvan
