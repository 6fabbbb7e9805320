#pragma once

#include "npcs/growing/RGrowingNPC.h"

namespace Ruvan {

// The egg: a growing unit that bursts when it dies.
class BurbirdBomb : public RGrowingNPC {
  public:
    using RGrowingNPC::Initialize;

    static constexpr std::int32_t kBurstWeapon = 25034;
    static constexpr const char* kBurstEffect = "PlasmaExplosionRed";
    static constexpr float kBurstEffectScale = 2.0f;

    void Initialize(const RUnitDataData& data) override;
    // Once per life: the red burst at shot height, twice its size, the burst's hit object where the
    // egg lies, then the non-player death.
    void Die() override;
};

}  // namespace Ruvan
