#pragma once

#include "engine/anim/AnimationClip.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

// The base of units that appear as a sprout, seed, egg or burrowed body and become ordinary solid
// units once grown: until then other bodies pass through them (hit objects still find them) and
// they weigh a hundred times their table weight.
class RGrowingNPC : public RNPC {
  public:
    using RNPC::Initialize;

    // Growing: not grown up, then the non-player set-up, then a trigger collider and weight x 100
    // (weight x 1 without a collider).
    void Initialize(const RUnitDataData& data) override;
    // Grown up: a solid collider and the table weight again.
    void FinishGrow();

    bool isGrewUp = false;
    // Played once by the grow task; set on the template.
    engine::ClipRef animGrow;

  protected:
    // Growing (true) or grown up (false): the collider's trigger flag and the weight multiplier.
    void SetGrowing(bool growing);
};

}  // namespace Ruvan
