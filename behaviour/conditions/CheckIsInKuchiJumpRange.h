#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"

namespace Ruvan {

// Whether the living target's surface lies strictly between 2 and 4 away: far enough to jump at.
class CheckIsInKuchiJumpRange final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
    static constexpr float kMinDistance = 2.0f;
    static constexpr float kMaxDistance = 4.0f;
};

}  // namespace Ruvan
