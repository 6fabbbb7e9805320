#pragma once

#include <string>

#include "behaviour/base/NPCActionTask.h"

namespace Ruvan {

// A shot of the held weapon straight along +z, toward the side the enemies come from, from the
// unit's x at shot height half a unit ahead; one tick.
class ActionTowerAttackForward final : public NPCActionTask {
  public:
    std::string CheckAgent() const override;

  protected:
    void Start(RNPC& unit) override;
};

}  // namespace Ruvan
