#pragma once

#include "engine/bt/ConditionTask.h"
#include "engine/bt/Node.h"

namespace engine {

// A leaf testing a condition task: Success when it holds, else Failure.
class ConditionNode : public Node {
  public:
    explicit ConditionNode(ConditionTask& task) : task_(&task) {}
    ConditionTask& GetTask() const { return *task_; }

  protected:
    NodeStatus OnExecute(TickContext& context) override;

  private:
    // Owned by the tree, as the node is.
    ConditionTask* task_;
};

}  // namespace engine
