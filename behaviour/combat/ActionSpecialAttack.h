#pragma once

#include <string>

#include "behaviour/base/NPCActionTask.h"

namespace Ruvan {

// Special attack `attackId`: its cooldown restarts as it starts, the unit stops and plays the clip
// its PerformSpecialAttack starts; a clip task.
class ActionSpecialAttack final : public NPCActionTask {
  public:
    std::string GetLabel() const override;
    std::string CheckAgent() const override;
    int attackId = 0;

  protected:
    void Start(RNPC& unit) override;
};

}  // namespace Ruvan
