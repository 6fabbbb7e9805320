#pragma once

#include "behaviour/random/RandomWanderTask.h"

namespace Ruvan {

// The random walk as a plain move: the walking flag only, no move type, clip or clip speed.
class ActionRandomMove final : public RandomWanderTask {
  public:
    ActionRandomMove() : RandomWanderTask(Pace::Move) {}
};

}  // namespace Ruvan
