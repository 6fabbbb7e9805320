#pragma once

#include <string>

#include "behaviour/combat/ActionSetSpecialAttackTimer.h"

namespace Ruvan {

// The cooldown restart of ActionSetSpecialAttackTimer under the name trees use for a feint.
class ActionFakeSpecialAttack final : public ActionSetSpecialAttackTimer {
  public:
    std::string GetLabel() const override;
};

}  // namespace Ruvan
