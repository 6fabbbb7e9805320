#pragma once

#include <cstdint>
#include <vector>

#include "engine/bt/BehaviourTreeAsset.h"
#include "engine/bt/Node.h"

namespace engine {

// Ticks every child that has not finished, each tick, and ends as its policy says; children still
// running when it ends are interrupted.
class ParallelNode : public Node {
  public:
    explicit ParallelNode(ParallelPolicy policy) : policy_(policy) {}

  protected:
    NodeStatus OnExecute(TickContext& context) override;
    void OnReset() override { finished_.clear(); }

  private:
    NodeStatus End(std::uint32_t pass, NodeStatus status);

    ParallelPolicy policy_;
    std::vector<bool> finished_;
};

}  // namespace engine
