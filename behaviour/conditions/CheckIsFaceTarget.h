#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"

namespace Ruvan {

// Whether the unit is alerted and faces its alert point within 1 degree seen from above.
class CheckIsFaceTarget final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
    static constexpr float kMaxAngle = 1.0f;
};

}  // namespace Ruvan
