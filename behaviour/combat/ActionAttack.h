#pragma once

#include "behaviour/base/NPCActionTask.h"

namespace Ruvan {

// The standard attack: the attack time noted, then the unit's attack at once when it has no attack
// clip, else the attack clip from its start, whose events make the attack; a clip task until then.
class ActionAttack final : public NPCActionTask {
  public:
  protected:
    void Start(RNPC& unit) override;
};

}  // namespace Ruvan
