#pragma once

#include "engine/anim/AnimationClip.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

// The jewel scarab: it leaps at its target and strikes on landing; its leap clip's events mark the
// take-off and the landing for the leap task.
class JewelScarab : public RNPC {
  public:
    // The strike: the weapon's hit object 0.5 above the scarab; none without a weapon.
    void Attack() override;
    // The leap clip's take-off and landing (the unit base's descent is RUnit::Landing(speed)).
    void Jump();
    void Landing();
    bool IsStartJump() const { return _startJump; }
    void ResetJump() { _startJump = false; }
    bool IsStartLanding() const { return _startLanding; }
    void ResetLanding() { _startLanding = false; }

    // Set on the template.
    engine::ClipRef animJumpAttack;
    engine::ClipRef animLanded;
    bool _startJump = false;
    bool _startLanding = false;
};

}  // namespace Ruvan
