#pragma once

#include "behaviour/base/NPCActionTask.h"

namespace Ruvan {

// A tower-like unit's shot: the attack time noted and the unit's attack made, without a clip; one tick.
class ActionTowerAtt final : public NPCActionTask {
  public:
  protected:
    void Start(RNPC& unit) override;
};

}  // namespace Ruvan
