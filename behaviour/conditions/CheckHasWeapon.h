#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"

namespace Ruvan {

// Whether the unit holds no weapon (the label tells what it tests).
class CheckHasWeapon final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
};

}  // namespace Ruvan
