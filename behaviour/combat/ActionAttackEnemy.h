#pragma once

#include "behaviour/base/NPCActionTask.h"
#include "engine/core/Math.h"

namespace Ruvan {

// The attack of a standing unit: stopped, idle while its attack interval runs (ending at once),
// otherwise turned at once toward its alert point on the ground and attacking with its attack clip.
class ActionAttackEnemy final : public NPCActionTask {
  public:
    // The last facing chosen.
    engine::Vector3 dir{0.0f};

  protected:
    void Start(RNPC& unit) override;
};

}  // namespace Ruvan
