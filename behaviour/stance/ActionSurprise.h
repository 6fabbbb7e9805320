#pragma once

#include "behaviour/base/NPCActionTask.h"

namespace Ruvan {

// The surprise at a foe first noticed: the unit stops, marks itself surprised (until its alert runs
// out), looks at the alert point over 0.1 s and plays its surprise clip; a clip task with no idle
// afterwards.
class ActionSurprise final : public NPCActionTask {
  public:
    static constexpr float kTurnTime = 0.1f;

  protected:
    void Start(RNPC& unit) override;
};

}  // namespace Ruvan
