#include "engine/bt/Node.h"

#include "engine/bt/BehaviourTree.h"

namespace engine {

// By the pass, not the status: in the middle of a tick the nodes above the running one have not
// recorded a status yet. A leaf child is reset here rather than by a call of its own: the same
// steps in the same order, without a call frame for half the nodes a pass resets.
void Node::ResetTouched(std::uint32_t pass) {
    pass_ = 0;
    status_ = NodeStatus::Resting;
    OnReset();
    for (std::uint32_t i = 0; i < childCount_; ++i) {
        Node& child = *children_[i];
        if (child.pass_ != pass) continue;
        if (child.childCount_ != 0) {
            child.ResetTouched(pass);
            continue;
        }
        child.pass_ = 0;
        child.status_ = NodeStatus::Resting;
        child.OnReset();
    }
}

void Node::Forget() {
    pass_ = 0;
    for (std::uint32_t i = 0; i < childCount_; ++i)
        children_[i]->Forget();
}

void Node::ResetChildren(std::uint32_t pass, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last && i < childCount_; ++i)
        children_[i]->Reset(pass);
}

}  // namespace engine
