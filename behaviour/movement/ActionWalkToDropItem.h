#pragma once

#include "behaviour/base/NPCActionTask.h"
#include "engine/core/Math.h"

namespace Ruvan {

// One steering step toward the nearest pickup, coins included; fails when none lies on the ground.
class ActionWalkToDropItem final : public NPCActionTask {
  public:
    // The smoothing velocity of the steering step.
    engine::Vector3 refVec{0.0f};

  protected:
    void Start(RNPC& unit) override;
};

}  // namespace Ruvan
