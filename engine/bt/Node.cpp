#include "engine/bt/Node.h"

#include "engine/bt/BehaviourTree.h"

namespace engine {

// By the touched flag, not the status: in the middle of a tick the nodes above the running one
// have not recorded a status yet.
void Node::ResetTouched() {
    touched_ = false;
    status_ = NodeStatus::Resting;
    OnReset();
    for (std::uint32_t i = 0; i < childCount_; ++i)
        children_[i]->Reset();
}

void Node::ResetChildren(std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last && i < childCount_; ++i)
        children_[i]->Reset();
}

}  // namespace engine
