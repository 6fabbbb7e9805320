#pragma once

#include "npcs/growing/RGrowingNPC.h"

namespace Ruvan {

// The exploding mushroom: a growing unit that places itself at a random spot and explodes, both
// when it attacks and when it is killed, dying by its own blast with its loot.
class Illushroom : public RGrowingNPC {
  public:
    using RGrowingNPC::Initialize;

    static constexpr const char* kExplosionEffect = "MushroomExplosion";

    // Growing set-up, then a random spot of the arena.
    void Initialize(const RUnitDataData& data) override;
    // Killed: the same explosion as its attack.
    void Die() override;
    // The blast (the weapon's hit object where it stands; none without a weapon), the death with
    // its loot, and the explosion effect; once per life.
    void Attack() override;
};

}  // namespace Ruvan
