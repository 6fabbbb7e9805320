#pragma once

#include "engine/bt/Node.h"

namespace engine {

// Success for its child's failure and failure for its success.
class InverterNode : public Node {
  public:
    using Node::Node;

  protected:
    NodeStatus OnExecute(TickContext& context) override;
};

}  // namespace engine
