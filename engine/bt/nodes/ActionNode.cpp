/*
 * Runs its action until it ends; a new pass clears the recorded result, so the action runs again.
 */
#include "engine/bt/nodes/ActionNode.h"

namespace engine {

NodeStatus ActionNode::OnExecute(TickContext& context) {
    const NodeStatus done = StatusIn(context.pass);
    if (done == NodeStatus::Success || done == NodeStatus::Failure) return done;
    return task_->Execute();
}

}  // namespace engine
