/*
 * Turns an ending other than wanted_ into Running and resets the child, so a child that never
 * gives wanted_ keeps the node running.
 */
#include "engine/bt/nodes/UntilNode.h"

namespace engine {

NodeStatus UntilNode::OnExecute(TickContext& context) {
    const NodeStatus status = Child(0).Execute(context);
    if (context.Aborted() || status == NodeStatus::Running) return status;
    if (status == wanted_) return NodeStatus::Success;
    Child(0).Reset(context.pass);
    return NodeStatus::Running;
}

}  // namespace engine
