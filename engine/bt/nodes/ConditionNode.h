#pragma once

#include <memory>

#include "engine/bt/ConditionTask.h"
#include "engine/bt/Node.h"

namespace engine {

// A leaf testing a condition task: Success when it holds, else Failure.
class ConditionNode : public Node {
  public:
    ConditionNode(std::string path, std::unique_ptr<ConditionTask> task)
        : Node(std::move(path)), task_(std::move(task)) {}
    ConditionTask& GetTask() const { return *task_; }

  protected:
    NodeStatus OnExecute(TickContext& context) override;

  private:
    std::unique_ptr<ConditionTask> task_;
};

}  // namespace engine
