#include "engine/bt/Node.h"

#include "engine/bt/BehaviourTree.h"

namespace engine {

// By the touched flag, not the status: in the middle of a tick the nodes above the running one
// have not recorded a status yet. A leaf child is reset here rather than by a call of its own: the
// same steps in the same order, without a call frame for half the nodes a pass resets.
void Node::ResetTouched() {
    touched_ = false;
    status_ = NodeStatus::Resting;
    OnReset();
    for (std::uint32_t i = 0; i < childCount_; ++i) {
        Node& child = *children_[i];
        if (!child.touched_) continue;
        if (child.childCount_ != 0) {
            child.ResetTouched();
            continue;
        }
        child.touched_ = false;
        child.status_ = NodeStatus::Resting;
        child.OnReset();
    }
}

void Node::ResetChildren(std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last && i < childCount_; ++i)
        children_[i]->Reset();
}

}  // namespace engine
