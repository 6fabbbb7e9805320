#pragma once

#include <cstdint>

namespace Ruvan {

class RPlayer;
struct RItemDataData;

// The special effects of the passive items that have one, applied when the hero obtains one:
// stats of the hero the columns do not hold, healing and mana that are used up at once, the stone
// tower's health and its nine rune upgrades, the piggy bank, more bag and ring room and the
// companions that join at the next wave. Every other passive item acts through its columns alone.
class PassiveItemEffects {
  public:
    // The effect of the item of that row; true when the item then stays in the passive list
    // (the healing, mana and tower-repair items are used up). A tower effect without a tower
    // changes nothing.
    static bool Apply(RPlayer& hero, const RItemDataData& row);

    // The passive items the code names.
    static constexpr std::int32_t kDifficulty = 30038;
    static constexpr std::int32_t kDiscount = 30039;
    static constexpr std::int32_t kMarkup = 30040;
    static constexpr std::int32_t kMagnet = 30041;
    static constexpr std::int32_t kHeartLuck = 30042;
    static constexpr std::int32_t kStealing = 30043;
    static constexpr std::int32_t kSticky = 30047;
    static constexpr std::int32_t kFirstHeal = 30058;  // to 30060: 1 to 3 health
    static constexpr std::int32_t kLastHeal = 30060;
    static constexpr std::int32_t kFirstMana = 30061;  // to 30063: 1 to 3 mana
    static constexpr std::int32_t kLastMana = 30063;
    static constexpr std::int32_t kTowerRepair = 30065;
    static constexpr std::int32_t kTowerHealth = 30066;
    static constexpr std::int32_t kRuneMod1 = 30067;
    static constexpr std::int32_t kRuneReset = 30068;
    static constexpr std::int32_t kRuneOverclock = 30069;
    static constexpr std::int32_t kRuneExtend = 30070;
    static constexpr std::int32_t kRuneOverload = 30071;
    static constexpr std::int32_t kRuneReactiveArmor = 30072;
    static constexpr std::int32_t kRuneDeathTrap = 30073;
    static constexpr std::int32_t kRuneGuardianDrone = 30074;
    static constexpr std::int32_t kRuneForcedRecall = 30075;
    static constexpr std::int32_t kPiggyBank = 30100;
    static constexpr std::int32_t kBagSlot = 30101;
    static constexpr std::int32_t kRingSlot = 30102;
    static constexpr std::int32_t kTradeSkill = 30103;
    static constexpr std::int32_t kManaCharge = 30104;
    static constexpr std::int32_t kAssassin = 30107;
    static constexpr std::int32_t kFirstCompanion = 30108;
    static constexpr std::int32_t kLastCompanion = 30109;

    // What 30066 adds to the tower's maximum health and health.
    static constexpr float kTowerHealthBonus = 20.0f;
    // The unit the tower's recall rune queues: its guards come back at the next wave.
    static constexpr std::int32_t kTowerGuardType = 120;
};

}  // namespace Ruvan
