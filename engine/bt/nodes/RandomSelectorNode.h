#pragma once

#include <vector>

#include "engine/bt/Node.h"

namespace engine {

// Draws a child by weight and runs it; when it fails, draws another from those not yet tried.
// Succeeds with the first child that succeeds, fails when every child with a weight above 0 has
// failed. The draws use the engine's random source.
class RandomSelectorNode : public Node {
  public:
    explicit RandomSelectorNode(std::vector<float> weights) : weights_(std::move(weights)) {}

  protected:
    NodeStatus OnExecute(TickContext& context) override;
    void OnReset() override;

  private:
    // The next child to try, or -1 when none is left.
    int Draw();

    std::vector<float> weights_;
    std::vector<bool> tried_;
    int current_ = -1;
};

}  // namespace engine
