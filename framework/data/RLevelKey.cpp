/*
 * Builds level table keys and counts a level's waves by probing for them.
 */
#include "framework/data/RLevelKey.h"

namespace Ruvan {

std::string RLevelKey::Make(std::string_view scene, int level, int wave) {
    return std::string(scene) + "L" + std::to_string(level) + "W" + std::to_string(wave);
}

int RLevelKey::CountWaves(const RTableDictionary<RLevelDataData>& levels, std::string_view scene, int level) {
    int waves = 0;
    // Stops at the first gap: with waves 1, 2 and 4 present the count is 2.
    while (waves < kMaxWaves && levels.ContainsKey(Make(scene, level, waves + 1)))
        ++waves;
    return waves;
}

}  // namespace Ruvan
