#pragma once

#include "framework/singletons/RInstanceMono.h"
#include "framework/status/GameStatusEnum.h"

namespace Ruvan {

// The hit objects' manager. For now only its status listener; the hit objects and their pools
// arrive with the hero's hit objects.
class RHitObjectManager : public RInstanceMono<RHitObjectManager> {
  public:
    // Its status listener; it acknowledges every phase at once.
    static void GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action);
};

}  // namespace Ruvan
