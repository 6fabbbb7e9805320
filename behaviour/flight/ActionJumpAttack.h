#pragma once

#include <string>

#include "behaviour/base/NPCActionTask.h"
#include "engine/core/Ref.h"
#include "npcs/monsters/JewelScarab.h"

namespace Ruvan {

// The jewel scarab's leap: it sets off along its facing (at running speed, or so as to cover the
// way to its alert point in 1.5 s), rises when its clip says it jumps, comes down when its clip
// says it lands, stops dead on the ground and ends with its landed clip.
class ActionJumpAttack final : public NPCActionTask {
  public:
    static constexpr float kLeapTime = 1.5f;
    static constexpr float kLeapHeight = 3.5f;
    static constexpr float kRiseSpeed = 0.15f;
    static constexpr float kFallSpeed = 0.3f;
    static constexpr float kLandedHeight = 0.001f;

    std::string GetLabel() const override;
    void OnAgentReset() override;

    // The task is written for a jewel scarab.
    engine::Ref<JewelScarab> scarabUnit;
    bool _isLanding = false;
    bool _isLanded = false;

  protected:
    std::string OnInit() override;
    void Start(RNPC& unit) override;
    void Tick(RNPC& unit) override;
    // A leap cut short comes down where it is.
    void OnStop(bool interrupted) override;
};

}  // namespace Ruvan
