#pragma once

#include <string>

#include "behaviour/base/NPCActionTask.h"
#include "engine/core/Math.h"

namespace Ruvan {

// One steering step toward the alert point, running while alerted; the alert ends once the point
// lies within the weapon's reach.
class ActionWalkToAlertPos final : public NPCActionTask {
  public:
    std::string GetLabel() const override;
    std::string CheckAgent() const override;
    // The smoothing velocity of the steering step.
    engine::Vector3 refVec{0.0f};

  protected:
    void Start(RNPC& unit) override;
};

}  // namespace Ruvan
