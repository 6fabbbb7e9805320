/*
 * Keeps the drawn child in current_ while it runs and marks it in tried_ when it fails, so each
 * turn of the loop either returns or leaves Draw one child fewer.
 */
#include "engine/bt/nodes/RandomSelectorNode.h"

#include "engine/services/Random.h"

namespace engine {

NodeStatus RandomSelectorNode::OnExecute(TickContext& context) {
    tried_.resize(ChildCount(), false);
    while (true) {
        if (current_ < 0) current_ = Draw();
        if (current_ < 0) return NodeStatus::Failure;
        const NodeStatus status = Child(static_cast<std::size_t>(current_)).Execute(context);
        if (context.Aborted()) return NodeStatus::Failure;
        if (status != NodeStatus::Failure) return status;
        tried_[static_cast<std::size_t>(current_)] = true;
        current_ = -1;
    }
}

void RandomSelectorNode::OnReset() {
    tried_.clear();
    current_ = -1;
}

int RandomSelectorNode::Draw() {
    float total = 0.0f;
    int last = -1;
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        // The negated test leaves out a NaN weight as well as zero and negative ones.
        if (tried_[i] || !(weights_[i] > 0.0f)) continue;
        total += weights_[i];
        last = static_cast<int>(i);
    }
    if (last < 0) return -1;
    // Weights 1 and 3 total 4: a pick of 0.5 is below the first sum, 1, and takes child 0; 2.5
    // takes child 1.
    const float pick = Random::Range(0.0f, total);
    float sum = 0.0f;
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (tried_[i] || !(weights_[i] > 0.0f)) continue;
        sum += weights_[i];
        if (pick < sum) return static_cast<int>(i);
    }
    return last;  // the pick was the total itself
}

}  // namespace engine
