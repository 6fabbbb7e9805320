#pragma once

#include <cstdint>

#include "engine/bt/Node.h"

namespace engine {

// Runs its children in order until one ends with `stopAt`, which it then reports; when every child
// has ended otherwise, it reports the other result. With stopAt Failure it is a sequencer (fails at
// the first failure), with Success a selector (succeeds at the first success).
//
// A dynamic one runs the earlier children again on every tick while a later one is running; when
// an earlier one now runs or ends with `stopAt`, the later one is interrupted. So a dynamic selector
// lets a higher-priority branch take over, and a dynamic sequencer drops its running child as soon
// as an earlier condition fails.
class OrderedNode : public Node {
  public:
    OrderedNode(NodeStatus stopAt, bool dynamic) : stopAt_(stopAt), dynamic_(dynamic) {}

  protected:
    NodeStatus OnExecute(TickContext& context) override;
    void OnReset() override { running_ = 0; }

  private:
    NodeStatus stopAt_;
    bool dynamic_;
    std::uint32_t running_ = 0;
};

}  // namespace engine
