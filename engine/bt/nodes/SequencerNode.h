#pragma once

#include "engine/bt/Node.h"

namespace engine {

// Runs its children in order: fails at the first that fails, succeeds when all have succeeded. A
// dynamic sequencer tests the earlier children again on every tick and, when one now fails,
// interrupts the running child.
class SequencerNode : public Node {
  public:
    SequencerNode(std::string path, bool dynamic) : Node(std::move(path)), dynamic_(dynamic) {}

  protected:
    NodeStatus OnExecute(TickContext& context) override;
    void OnReset() override { running_ = 0; }

  private:
    bool dynamic_;
    std::size_t running_ = 0;
};

}  // namespace engine
