/*
 * Walks the children in order, remembering in running_ which one to resume or interrupt.
 */
#include "engine/bt/nodes/OrderedNode.h"

namespace engine {

NodeStatus OrderedNode::OnExecute(TickContext& context) {
    // Without dynamic, i starts at running_, so the resets below never apply.
    for (std::size_t i = dynamic_ ? 0 : running_; i < ChildCount(); ++i) {
        const NodeStatus status = Child(i).Execute(context);
        if (context.Aborted()) return NodeStatus::Failure;
        if (status == NodeStatus::Running) {
            if (i < running_) ResetChildren(context.pass, running_, running_);
            running_ = static_cast<std::uint32_t>(i);
            return NodeStatus::Running;
        }
        if (status == stopAt_) {
            // If child 0 stops the walk while running_ is 2, children 1 and 2 are reset.
            if (i < running_) ResetChildren(context.pass, i + 1, running_);
            return stopAt_;
        }
    }
    return stopAt_ == NodeStatus::Failure ? NodeStatus::Success : NodeStatus::Failure;
}

}  // namespace engine
