/*
 * Fixes an order of children by priority when order_ is empty, then walks it with next_, which
 * stays on a running child so that the following tick resumes there, until OnReset clears both.
 */
#include "engine/bt/nodes/PrioritySelectorNode.h"

#include <algorithm>
#include <numeric>

namespace engine {

NodeStatus PrioritySelectorNode::OnExecute(TickContext& context) {
    if (order_.empty()) {
        std::vector<float> values;
        for (const auto& p : priorities_)
            values.push_back(p.GetValue());
        order_.resize(ChildCount());
        std::iota(order_.begin(), order_.end(), std::size_t{0});
        // Sorts indices, so values needs one entry per child: priorities 1, 5, 5 give the order 1,
        // 2, 0.
        std::stable_sort(order_.begin(), order_.end(),
                         [&values](std::size_t a, std::size_t b) { return values[a] > values[b]; });
        next_ = 0;
    }
    for (; next_ < order_.size(); ++next_) {
        const NodeStatus status = Child(order_[next_]).Execute(context);
        if (context.Aborted()) return NodeStatus::Failure;
        if (status != NodeStatus::Failure) return status;
    }
    return NodeStatus::Failure;
}

void PrioritySelectorNode::OnReset() {
    order_.clear();
    next_ = 0;
}

}  // namespace engine
