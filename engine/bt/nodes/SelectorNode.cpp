/*
 * Moves past failing children within one tick and stops at the first that runs or succeeds,
 * keeping a running child's index in running_.
 */
#include "engine/bt/nodes/SelectorNode.h"

namespace engine {

NodeStatus SelectorNode::OnExecute(TickContext& context) {
    // A plain selector resumes at the running child, so children that failed before it are not
    // executed again.
    for (std::size_t i = dynamic_ ? 0 : running_; i < ChildCount(); ++i) {
        const NodeStatus status = Child(i).Execute(context);
        if (context.Aborted()) return NodeStatus::Failure;
        if (status == NodeStatus::Running) {
            if (i < running_) ResetChildren(running_, running_);
            running_ = i;
            return NodeStatus::Running;
        }
        if (status == NodeStatus::Success) {
            if (i < running_) ResetChildren(i + 1, running_);
            return NodeStatus::Success;
        }
    }
    return NodeStatus::Failure;
}

}  // namespace engine
