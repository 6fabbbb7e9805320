#pragma once

#include <cstdint>

namespace Ruvan {

class RPlayer;

// What the run's hero owns, as the item pools and the pickups ask it: the hero's own counts
// (RPlayer::GetOwnedItemCount and its siblings), 0 or false while there is no hero.
class HeroBelongings {
  public:
    // Times the id occurs among both hands, the ring slots, the bag, the active and passive items.
    static int GetOwnedItemCount(std::int32_t itemType);
    // Ring-slot and bag items 20605-20607.
    static int GetOwnedGoldenRingCount();
    // Hands and bag items of that category and rarity.
    static int GetOwnedWeaponCount(std::int32_t category, std::int32_t rarity);
    static int GetOwnedActiveItemCount(std::int32_t rarity);
    // The ranged hand or a bag wand has that rarity.
    static bool HasWandWithRarity(std::int32_t rarity);
    static bool HasActiveItemWithRarity(std::int32_t rarity);
    // Item 10039 / 10040 among the first three active items (the HUD's slots).
    static bool IsHeartBottleEquipped();
    static bool IsManaBottleEquipped();

    static constexpr std::int32_t kFirstGoldenRing = 20605;
    static constexpr std::int32_t kLastGoldenRing = 20607;
    static constexpr std::int32_t kHeartBottle = 10039;
    static constexpr std::int32_t kManaBottle = 10040;
    static constexpr int kHudSlots = 3;
};

}  // namespace Ruvan
