#pragma once

#include "engine/bt/Node.h"

namespace engine {

// Runs its children in order: succeeds at the first that succeeds, fails when all have failed. A
// dynamic selector tests the earlier (higher-priority) children again on every tick and, when one
// now succeeds or runs, interrupts the running child: a higher-priority branch takes over.
class SelectorNode : public Node {
  public:
    SelectorNode(std::string path, bool dynamic) : Node(std::move(path)), dynamic_(dynamic) {}

  protected:
    NodeStatus OnExecute(TickContext& context) override;
    void OnReset() override { running_ = 0; }

  private:
    bool dynamic_;
    std::size_t running_ = 0;
};

}  // namespace engine
