#pragma once

#include <string>

#include "behaviour/base/NPCActionTask.h"
#include "engine/core/Math.h"

namespace Ruvan {

// One steering step down the arena (-z), running while alerted.
class ActionSimpleDown final : public NPCActionTask {
  public:
    // The smoothing velocity of the steering step.
    engine::Vector3 refVec{0.0f};

  protected:
    void Start(RNPC& unit) override;
    std::string OnInit() override;
};

}  // namespace Ruvan
