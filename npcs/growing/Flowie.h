#pragma once

#include "npcs/growing/RGrowingNPC.h"

namespace Ruvan {

// The flower (unit type 400): it starts grown, and on its first death it may throw a seed from
// which a second flower grows up through its tree; that one throws no seed itself.
class Flowie : public RGrowingNPC {
  public:
    using RGrowingNPC::Initialize;

    // The weapon whose lob carries the seed, and the delay after death before it flies.
    static constexpr std::int32_t kSeedWeapon = 29003;
    static constexpr float kSeedDelay = 0.1f;
    static constexpr float kSeedChance = 0.5f;
    static constexpr float kSeedRadius = 4.0f;
    static constexpr float kSeedUnitRadius = 3.0f;

    // Growing set-up, then a first life, already grown.
    void Initialize(const RUnitDataData& data) override;
    // The non-player death; a flower that this call killed in its first life throws a seed half of
    // the time, 0.1 s later, on a timer the unit manager cancels with the other spawns.
    void Die() override;
    // A flower just made where a seed landed: no first life, growing again, its tree restarted.
    void SetGrow();

    bool isFirstLife = false;

  private:
    void ThrowSeed();
};

}  // namespace Ruvan
