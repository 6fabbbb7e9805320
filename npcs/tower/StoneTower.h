#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

// The friendly tower every battle level defends: an RNPC of the player clan, unit type 10011. So
// far its size, its sight and its nine rune levels, all 0.
//
// Still to come: its shots, the runes' effects and signs, the effect range, the death trap, the
// drones, the recalled guards, being hit and its fall.
class StoneTower : public RNPC {
  public:
    using RNPC::Initialize;

    // The non-player set-up, then the radius of its capsule; the rune levels start at 0.
    void Initialize(const RUnitDataData& data) override;
    // The tower's shot at its alert point, called by its tree. So far nothing: the shot comes with
    // the tower's own work on StoneTower.
    void Attack() override;

    // Whether a position lies in the tower's effect range: within buffRadius of the tower, in three
    // dimensions. Shots made there change by the rune levels.
    bool IsInEffectRange(const engine::Vector3& position) const;
    // A rune was raised: the effect range is shown (its sign comes with the tower's runes).
    void EnableBuffRange() { isBuffRangeEnabled = true; }
    bool isBuffRangeEnabled = false;

    // The runes' work after a cleared wave, which comes with the tower's runes: the zone's healing
    // of the player's side, the death trap's charge and the guards' recall.
    void HealAllUnits(std::int32_t level) { (void)level; }
    void ChargePower() {}
    void RecallUnits() {}

    // The radius of the tower's capsule (0 without one), which distances to the tower leave out.
    float colliderRadius = 0.0f;
    // The effect range: the row's Sight.
    float buffRadius = 0.0f;

    // The rune levels, raised by the hero's rune items.
    std::int32_t zoneMod1 = 0;
    std::int32_t zoneReset = 0;
    std::int32_t zoneOverclock = 0;
    std::int32_t zoneExtend = 0;
    std::int32_t zoneOverload = 0;
    std::int32_t zoneDeathTrap = 0;
    std::int32_t reactiveArmor = 0;
    std::int32_t guardianDrone = 0;
    std::int32_t forcedRecall = 0;
};

}  // namespace Ruvan
