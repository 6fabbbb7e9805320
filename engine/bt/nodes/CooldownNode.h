#pragma once

#include "engine/bt/BindableParameter.h"
#include "engine/bt/Node.h"

namespace engine {

// Runs its child; once the child has ended, fails without running it until `seconds` of game time
// have passed. The cooldown outlasts the pass (and a stop of the tree).
class CooldownNode : public Node {
  public:
    explicit CooldownNode(BindableParameter<float> seconds) : seconds_(std::move(seconds)) {}

  protected:
    NodeStatus OnExecute(TickContext& context) override;

  private:
    BindableParameter<float> seconds_;
    double readyAt_ = -1.0;
};

}  // namespace engine
