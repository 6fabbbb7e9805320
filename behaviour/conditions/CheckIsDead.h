#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"

namespace Ruvan {

// Whether the unit is alive. A dead unit plays its die clip again (fixed speed) and its tree is
// stopped before the check answers false.
class CheckIsDead final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
};

}  // namespace Ruvan
