#pragma once

#include "engine/bt/ActionTask.h"
#include "engine/bt/Node.h"

namespace engine {

// A leaf running an action task.
class ActionNode : public Node {
  public:
    explicit ActionNode(ActionTask& task) : task_(&task) {}
    ActionTask& GetTask() const { return *task_; }

  protected:
    NodeStatus OnExecute(TickContext& context) override;
    void OnReset() override { task_->Interrupt(); }

  private:
    // Owned by the tree, as the node is.
    ActionTask* task_;
};

}  // namespace engine
