#pragma once

#include <memory>

#include "engine/bt/ConditionTask.h"
#include "engine/bt/Node.h"

namespace engine {

// Runs its child only when its condition holds, failing otherwise. The condition is tested when
// the child is about to start; a dynamic guard tests it on every tick and interrupts the running
// child when it no longer holds.
class GuardNode : public Node {
  public:
    GuardNode(std::string path, std::unique_ptr<ConditionTask> condition, bool dynamic)
        : Node(std::move(path)), condition_(std::move(condition)), dynamic_(dynamic) {}
    ConditionTask& GetCondition() const { return *condition_; }

  protected:
    NodeStatus OnExecute(TickContext& context) override;

  private:
    std::unique_ptr<ConditionTask> condition_;
    bool dynamic_;
};

}  // namespace engine
