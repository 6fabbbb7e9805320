#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "units/manager/RUnitManager.h"

namespace Ruvan {

// One wave while it is built: the single enemies by unit type and the groups, each the unit types
// of one group joined by '_'. Lives only while the wave is built.
struct LevelSaveData {
    std::int32_t LevelNum = 0;
    std::int32_t WaveNum = 0;
    RUnitManager::SceneAttributeEnum Scene = RUnitManager::SceneAttributeEnum::None;
    std::map<std::int32_t, std::int32_t> EnemyData;
    std::vector<std::string> groups;
};

}  // namespace Ruvan
