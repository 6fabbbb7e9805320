#pragma once

#include "npcs/growing/RGrowingNPC.h"

namespace Ruvan {

// The flower (unit type 400): it starts grown, and a flower grown from a seed it threw grows up
// through its tree and throws no seed itself. Its death, which may throw that seed, comes with
// the flowers' work.
class Flowie : public RGrowingNPC {
  public:
    using RGrowingNPC::Initialize;

    // Growing set-up, then a first life, already grown.
    void Initialize(const RUnitDataData& data) override;
    // A flower just made where a seed landed: no first life, growing again, its tree restarted.
    void SetGrow();

    bool isFirstLife = false;
};

}  // namespace Ruvan
