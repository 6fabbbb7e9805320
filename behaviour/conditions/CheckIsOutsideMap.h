#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"

namespace Ruvan {

// Whether the unit stands beyond the arena's far edge.
class CheckIsOutsideMap final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
};

}  // namespace Ruvan
