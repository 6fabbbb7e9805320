#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"

namespace Ruvan {

// Whether a foe is within `distance`; one found becomes the alert point and the target.
class CheckIsInJumpRange final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
    float distance = 0.0f;
};

}  // namespace Ruvan
