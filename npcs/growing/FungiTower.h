#pragma once

#include "npcs/growing/RGrowingNPC.h"

namespace Ruvan {

// The mushroom tower: a growing unit that places itself at a free random spot of the arena.
class FungiTower : public RGrowingNPC {
  public:
    using RGrowingNPC::Initialize;

    static constexpr int kPlaceTries = 5;
    // Nobody within this ground distance of a spot leaves it free.
    static constexpr float kFreeRadius = 3.0f;

    // Growing set-up, then up to five random spots (2 inside the sides, 5 from the near edge and 2
    // from the far one); the first with nobody within 3 is taken, else the fifth.
    void Initialize(const RUnitDataData& data) override;
};

}  // namespace Ruvan
