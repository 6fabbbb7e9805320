#pragma once

#include "engine/bt/ConditionTask.h"
#include "engine/bt/Node.h"

namespace engine {

// Runs its child only when its condition holds, failing otherwise. The condition is tested when
// the child is about to start; a dynamic guard tests it on every tick and interrupts the running
// child when it no longer holds.
class GuardNode : public Node {
  public:
    GuardNode(ConditionTask& condition, bool dynamic) : condition_(&condition), dynamic_(dynamic) {}
    ConditionTask& GetCondition() const { return *condition_; }

  protected:
    NodeStatus OnExecute(TickContext& context) override;

  private:
    // Owned by the tree, as the node is.
    ConditionTask* condition_;
    bool dynamic_;
};

}  // namespace engine
