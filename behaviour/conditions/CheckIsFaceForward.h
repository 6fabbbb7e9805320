#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"

namespace Ruvan {

// Whether the unit faces the way its side advances, within 1 degree seen from above.
class CheckIsFaceForward final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
    static constexpr float kMaxAngle = 1.0f;
};

}  // namespace Ruvan
