#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"

namespace Ruvan {

// Whether the held weapon's item type is `weaponId`.
class CheckWeaponID final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
    std::string CheckAgent() const override;
    int weaponId = 0;
};

}  // namespace Ruvan
