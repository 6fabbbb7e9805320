#pragma once

#include "framework/status/GameStatusEnum.h"

namespace Ruvan {

// The particle, fade and audio conveniences. For now only its status listener; the utilities arrive
// with the presentation utilities.
class RRenderUtils {
  public:
    // Its status listener; it acknowledges every phase at once.
    static void GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action);
};

}  // namespace Ruvan
