#pragma once

#include "framework/status/GameStatusEnum.h"

namespace Ruvan {

// The object pool. For now only its status listener; the pool itself arrives with the object pool.
class RSpawnPool {
  public:
    // Its status listener; it acknowledges every phase at once.
    static void GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action);
};

}  // namespace Ruvan
