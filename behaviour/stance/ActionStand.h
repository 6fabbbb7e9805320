#pragma once

#include "behaviour/base/NPCActionTask.h"

namespace Ruvan {

// Stands idle: the first tick that finds the idle clip not playing stops the unit and plays it;
// after that nothing changes. One tick.
class ActionStand final : public NPCActionTask {
  public:
  protected:
    void Start(RNPC& unit) override;
};

}  // namespace Ruvan
