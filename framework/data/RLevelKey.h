#pragma once

#include <string>
#include <string_view>

#include "framework/data/RLevelDataData.h"
#include "framework/data/RTableDictionary.h"

namespace Ruvan {

// Keys of the level table: theme name, "L", level, "W", wave, without separators ("FireL2W3").
class RLevelKey {
  public:
    static constexpr int kMaxWaves = 99;

    static std::string Make(std::string_view scene, int level, int wave);
    // Waves 1, 2, ... whose keys exist, up to the first gap and at most 99.
    static int CountWaves(const RTableDictionary<RLevelDataData>& levels, std::string_view scene, int level);
};

}  // namespace Ruvan
