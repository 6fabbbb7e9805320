#pragma once

#include "engine/anim/AnimationClip.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

// The hopper: it advances in short hops, moved by its jump clip's events, that hurt what they
// land on.
class Jumper : public RNPC {
  public:
    using RNPC::Initialize;

    // The push along the facing at the start of a hop.
    static constexpr float kJumpForce = 12.0f;

    // Special attack 0 (0.5 s), then the non-player set-up.
    void Initialize(const RUnitDataData& data) override;
    // The hop's start: along the facing at the walking speed (half while frozen) with a push of 12,
    // and the weapon's hit object 0.5 above the unit (none without a weapon).
    void StartJumpMove();
    // The hop's end: still.
    void StopJumpMove();

    // Set on the template.
    engine::ClipRef animJump;
};

}  // namespace Ruvan
