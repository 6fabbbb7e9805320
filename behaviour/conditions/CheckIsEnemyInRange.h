#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"

namespace Ruvan {

// Whether a foe is within the reach of the unit's weapon; one found becomes the alert point and
// the target.
class CheckIsEnemyInRange final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
    std::string CheckAgent() const override;
};

}  // namespace Ruvan
