#pragma once

#include "behaviour/base/NPCActionTask.h"
#include "engine/core/Math.h"

namespace Ruvan {

// Takes a weapon lying within reach, or runs one steering step toward the weapon in sight.
class ActionWalkToWeapon final : public NPCActionTask {
  public:
    // The smoothing velocity of the steering step.
    engine::Vector3 refVec{0.0f};

  protected:
    void Start(RNPC& unit) override;
};

}  // namespace Ruvan
