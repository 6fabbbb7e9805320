/*
 * Lets the condition decide, before the child is touched, whether the child may run this tick.
 */
#include "engine/bt/nodes/GuardNode.h"

namespace engine {

NodeStatus GuardNode::OnExecute(TickContext& context) {
    const bool childRunning = Child(0).StatusIn(context.pass) == NodeStatus::Running;
    if (dynamic_ || !childRunning) {
        const bool holds = condition_->Check();
        // The check itself may have stopped or restarted the tree, whose nodes are then already
        // reset.
        if (context.Aborted()) return NodeStatus::Failure;
        if (!holds) {
            if (childRunning) Child(0).Reset(context.pass);
            return NodeStatus::Failure;
        }
    }
    return Child(0).Execute(context);
}

}  // namespace engine
