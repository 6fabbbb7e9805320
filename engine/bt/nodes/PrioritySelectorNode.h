#pragma once

#include <vector>

#include "engine/bt/BindableParameter.h"
#include "engine/bt/Node.h"

namespace engine {

// A selector over its children ordered by descending priority (equal priorities keep their order),
// with the priorities read when a pass enters it, so bound priorities follow the blackboard.
class PrioritySelectorNode : public Node {
  public:
    explicit PrioritySelectorNode(std::vector<BindableParameter<float>> priorities)
        : priorities_(std::move(priorities)) {}

  protected:
    NodeStatus OnExecute(TickContext& context) override;
    void OnReset() override;

  private:
    std::vector<BindableParameter<float>> priorities_;
    std::vector<std::size_t> order_;
    std::size_t next_ = 0;
};

}  // namespace engine
