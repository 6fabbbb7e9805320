/*
 * Executes the unfinished children in index order on each tick and applies policy_ to each result
 * as it comes, with finished_ keeping track between ticks until End or OnReset clears it.
 */
#include "engine/bt/nodes/ParallelNode.h"

namespace engine {

NodeStatus ParallelNode::OnExecute(TickContext& context) {
    // resize fills only the flags it adds, so those set on earlier ticks survive; after a clear
    // every child starts unfinished.
    finished_.resize(ChildCount(), false);
    bool allFinished = true;
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (finished_[i]) continue;
        const NodeStatus status = Child(i).Execute(context);
        if (context.Aborted()) return NodeStatus::Failure;
        if (status == NodeStatus::Running) {
            allFinished = false;
            continue;
        }
        finished_[i] = true;
        const bool ends = policy_ == ParallelPolicy::FirstSuccessOrFailure ||
                          (policy_ == ParallelPolicy::FirstFailure && status == NodeStatus::Failure) ||
                          (policy_ == ParallelPolicy::FirstSuccess && status == NodeStatus::Success);
        // Later children are not executed this tick, so under FirstSuccessOrFailure the lowest
        // index wins when two would end together.
        if (ends) return End(context.pass, status);
    }
    if (!allFinished) return NodeStatus::Running;
    // Every child ended without meeting the policy: all succeeded (FirstFailure) or all failed.
    return policy_ == ParallelPolicy::FirstSuccess ? NodeStatus::Failure : NodeStatus::Success;
}

NodeStatus ParallelNode::End(std::uint32_t pass, NodeStatus status) {
    ResetChildren(pass, 0, ChildCount() - 1);
    finished_.clear();
    return status;
}

}  // namespace engine
