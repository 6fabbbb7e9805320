#pragma once

#include "behaviour/random/RandomWanderTask.h"

namespace Ruvan {

// The random walk as a run (move type Wander, the walk clip, running speed).
class ActionRandomRun final : public RandomWanderTask {
  public:
    ActionRandomRun() : RandomWanderTask(Pace::Run) {}
};

}  // namespace Ruvan
