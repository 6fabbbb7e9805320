#pragma once

#include <memory>

#include "engine/bt/ActionTask.h"
#include "engine/bt/Node.h"

namespace engine {

// A leaf running an action task.
class ActionNode : public Node {
  public:
    ActionNode(std::string path, std::unique_ptr<ActionTask> task)
        : Node(std::move(path)), task_(std::move(task)) {}
    ActionTask& GetTask() const { return *task_; }

  protected:
    NodeStatus OnExecute(TickContext& context) override;
    void OnReset() override { task_->Interrupt(); }

  private:
    std::unique_ptr<ActionTask> task_;
};

}  // namespace engine
