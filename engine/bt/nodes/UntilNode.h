#pragma once

#include "engine/bt/Node.h"

namespace engine {

// Runs its child again (from the next tick) until it ends with `wanted`, then succeeds.
class UntilNode : public Node {
  public:
    explicit UntilNode(NodeStatus wanted) : wanted_(wanted) {}

  protected:
    NodeStatus OnExecute(TickContext& context) override;

  private:
    NodeStatus wanted_;
};

}  // namespace engine
