#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"

namespace Ruvan {

// Whether the living target's surface lies closer than the weapon's reach less 0.1.
class CheckIsTargetInRange final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
    std::string CheckAgent() const override;
    static constexpr float kReachMargin = 0.1f;
};

}  // namespace Ruvan
