#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"

namespace Ruvan {

// Whether special attack `attackId`'s cooldown has passed since it was last used.
class CheckSpecialAttackTS final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
    std::string CheckAgent() const override;
    int attackId = 0;
};

}  // namespace Ruvan
