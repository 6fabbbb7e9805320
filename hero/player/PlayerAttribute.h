#pragma once

#include <cstdint>

namespace Ruvan {

// Adds an item's stat columns to the run's hero when the item enters a hand, a ring slot or the
// passive list, takes them back when it leaves a hand or a ring slot, and rebuilds the hero's shot
// pattern from its rings and held weapons. A held weapon's damage and attack-rate columns are read
// per shot instead, so they are never added. Without a hero nothing changes.
class PlayerAttribute {
  public:
    // The item's health, mana, damage, luck, speed, spread and resistance columns, and the defence
    // of rings 20700 and 20701 and weapon 20212. An id without an item row logs "error" and changes
    // nothing.
    static void SetPlayerAttribute(std::int32_t type, bool isWeapon);
    // The reverse, except the health column: health above the lowered maximum is only cut to it,
    // as mana is. An id without a row changes nothing.
    static void RemovePlayerAttribute(std::int32_t type, bool isWeapon);
    // Omnidirection mode: 1 forward and 11 angled paths. Otherwise the four path counts of the ring
    // slots and both hands added to one forward path, one forward path taken off again when the
    // items add any: forward = max(1, the sum of their forward counts). Passive items add nothing.
    static void UpdateProjectilePattern();

    // Item ids whose defence comes from code, not from a column.
    static constexpr std::int32_t kDefenseWeapon = 20212;
    static constexpr std::int32_t kDefenseTradeRing = 20700;
    static constexpr std::int32_t kDefenseMeleeRing = 20701;
    // The angled paths of omnidirection mode (with the forward one, 12 shots around the hero).
    static constexpr std::int32_t kOmnidirectionAngledPaths = 11;
};

}  // namespace Ruvan
