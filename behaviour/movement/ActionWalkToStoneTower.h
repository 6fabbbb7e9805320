#pragma once

#include <string>

#include "behaviour/base/NPCActionTask.h"
#include "engine/core/Math.h"

namespace Ruvan {

// One steering step toward the stone tower, running while alerted; idle once the tower has fallen.
class ActionWalkToStoneTower final : public NPCActionTask {
  public:
    std::string GetLabel() const override;
    // The smoothing velocity of the steering step.
    engine::Vector3 refVec{0.0f};

  protected:
    void Start(RNPC& unit) override;
};

}  // namespace Ruvan
