#pragma once

#include <string>

#include "behaviour/base/NPCActionTask.h"

namespace Ruvan {

// Restarts special attack `attackId`'s cooldown without attacking; one tick.
class ActionSetSpecialAttackTimer : public NPCActionTask {
  public:
    std::string GetLabel() const override;
    std::string CheckAgent() const override;
    int attackId = 0;

  protected:
    void Start(RNPC& unit) override;
};

}  // namespace Ruvan
