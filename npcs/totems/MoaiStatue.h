#pragma once

#include "npcs/base/RNPC.h"

namespace Ruvan {

// A statue the player places in a totem slot: enemies hit it like any unit, and it shatters in an
// ice burst when destroyed.
class MoaiStatue : public RNPC {
  public:
    using RNPC::Initialize;

    static constexpr const char* kBrokenEffect = "TotemBroken";
    static constexpr const char* kBurstEffect = "ExplosionIce";

    void Initialize(const RUnitDataData& data) override;
    // Once: breaks in "TotemBroken" and "ExplosionIce"; no loot, no hit.
    void Die() override;
};

}  // namespace Ruvan
