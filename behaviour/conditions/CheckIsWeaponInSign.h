#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"

namespace Ruvan {

// Whether a living unit on the ground with empty hands (the placeholder weapon, or one of no
// item class) sees a weapon on the ground it may take.
class CheckIsWeaponInSign final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
    std::string CheckAgent() const override;
};

}  // namespace Ruvan
