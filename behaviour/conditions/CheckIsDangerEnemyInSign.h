#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"

namespace Ruvan {

// Whether a dangerous foe (the hero or a fighting unit of its side) is within the unit's sight;
// one found becomes the alert point, not the target.
class CheckIsDangerEnemyInSign final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
};

}  // namespace Ruvan
