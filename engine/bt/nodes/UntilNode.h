#pragma once

#include "engine/bt/Node.h"

namespace engine {

// Runs its child again (from the next tick) until it ends with `wanted`, then succeeds.
class UntilNode : public Node {
  public:
    UntilNode(const std::string& path, NodeStatus wanted) : Node(path), wanted_(wanted) {}

  protected:
    NodeStatus OnExecute(TickContext& context) override;

  private:
    NodeStatus wanted_;
};

}  // namespace engine
