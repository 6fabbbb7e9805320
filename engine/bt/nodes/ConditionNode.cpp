/*
 * Tests afresh on every call, ignoring any recorded status; never reports Running.
 */
#include "engine/bt/nodes/ConditionNode.h"

namespace engine {

NodeStatus ConditionNode::OnExecute(TickContext& /*context*/) {
    return task_->Check() ? NodeStatus::Success : NodeStatus::Failure;
}

}  // namespace engine
