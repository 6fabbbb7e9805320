#pragma once

#include "behaviour/random/RandomWanderTask.h"

namespace Ruvan {

// The random walk as a walk (move type Wander, the walk clip, walking speed).
class ActionRandomWalk final : public RandomWanderTask {
  public:
    ActionRandomWalk() : RandomWanderTask(Pace::Walk) {}
};

}  // namespace Ruvan
