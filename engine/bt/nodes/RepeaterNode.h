#pragma once

#include "engine/bt/Node.h"

namespace engine {

// Runs its child `times` times (0: for ever), starting each new run on the next tick, and then
// reports the last run's result.
class RepeaterNode : public Node {
  public:
    explicit RepeaterNode(int times) : times_(times) {}

  protected:
    NodeStatus OnExecute(TickContext& context) override;
    void OnReset() override { done_ = 0; }

  private:
    int times_;
    int done_ = 0;
};

}  // namespace engine
