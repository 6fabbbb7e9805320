#pragma once

#include "behaviour/base/NPCActionTask.h"

namespace Ruvan {

// The unit dies on command; one tick.
class ActionDie final : public NPCActionTask {
  public:
  protected:
    void Start(RNPC& unit) override;
};

}  // namespace Ruvan
