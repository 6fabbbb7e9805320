#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"

namespace Ruvan {

// Whether the unit has been surprised during its current alert.
class CheckIsSurprised final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
};

}  // namespace Ruvan
