/*
 * Counts each ended run in done_, whether it succeeded or failed: with times_ 3, the first two
 * ends reset the child and give Running, and the third gives its own result.
 */
#include "engine/bt/nodes/RepeaterNode.h"

namespace engine {

NodeStatus RepeaterNode::OnExecute(TickContext& context) {
    const NodeStatus status = Child(0).Execute(context);
    if (context.Aborted() || status == NodeStatus::Running) return status;
    ++done_;
    if (times_ > 0 && done_ >= times_) return status;
    Child(0).Reset(context.pass);
    return NodeStatus::Running;
}

}  // namespace engine
