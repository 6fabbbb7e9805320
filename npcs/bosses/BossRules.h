#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "items/model/RItemManager.h"

namespace Ruvan {

class RNPC;

// What every boss does the same way: its special-attack cooldowns laid out before the base's
// set-up (which then writes the current time into every timer, so no special is ready before its
// cooldown has run once), one item of its own pool at its death, and the ground marker under a
// strike that lands after a delay.
class BossRules {
  public:
    // The hit flash of the bosses that dim it.
    static constexpr float kHitFlashIntensity = 0.2f;
    static constexpr const char* kGroundMarker = "BombTarget";
    static constexpr float kGroundMarkerHeight = 0.1f;

    // The cooldowns by attack id and one timer (0) for each.
    static void SetCooldowns(RNPC& boss, std::vector<float> cooldowns);
    // One weighted draw of `pool` laid on the ground at the boss; the item type, or 0 when the draw
    // yields nothing.
    static std::int32_t DropPoolItem(const RNPC& boss, RItemManager::RItemPoolTypeEnum pool);
    // "BombTarget" on the ground at the x and z of `at`; it returns to its pool by itself.
    static void PlaceGroundMarker(const engine::Vector3& at);
};

}  // namespace Ruvan
