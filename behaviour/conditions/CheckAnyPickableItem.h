#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"

namespace Ruvan {

// Whether the nearest pickup, coins included, lies closer than 1.
class CheckAnyPickableItem final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
    static constexpr float kPickDistance = 1.0f;
};

}  // namespace Ruvan
