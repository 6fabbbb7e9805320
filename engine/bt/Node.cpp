#include "engine/bt/Node.h"

#include <bit>

#include "engine/bt/BehaviourTree.h"

namespace engine {

NodeStatus Node::Execute(TickContext& context) {
    marks_->touched[index_ >> 6] |= std::uint64_t{1} << (index_ & 63);
    const NodeStatus status = OnExecute(context);
    // An aborted tick has already reset the tree: leave the statuses as the reset left them.
    if (context.Aborted()) return NodeStatus::Failure;
    status_ = status;
    return status;
}

// By the touched bits, not the status: in the middle of a tick the nodes above the running one
// have not recorded a status yet. The bits are read afresh after each node's OnReset, as a walk
// would read each child's flag when it reached it.
void Node::ResetTouched() {
    std::uint64_t* const words = marks_->touched;
    Node* const* const nodes = marks_->nodes;
    std::uint32_t i = index_;
    while (i < end_) {
        const std::uint32_t word = i >> 6;
        const std::uint64_t bits = words[word] & (~std::uint64_t{0} << (i & 63));
        if (bits == 0) {
            i = (word + 1) << 6;
            continue;
        }
        i = (word << 6) + static_cast<std::uint32_t>(std::countr_zero(bits));
        if (i >= end_) return;
        words[word] &= ~(std::uint64_t{1} << (i & 63));
        Node& node = *nodes[i];
        node.status_ = NodeStatus::Resting;
        node.OnReset();
        ++i;
    }
}

void Node::ResetChildren(std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last && i < childCount_; ++i)
        children_[i]->Reset();
}

}  // namespace engine
