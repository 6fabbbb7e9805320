#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"

namespace Ruvan {

// Whether the unit stands nearer the defenders' side than z 10.
class CheckIsBelowTheFence final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
    static constexpr float kFenceZ = 10.0f;
};

}  // namespace Ruvan
