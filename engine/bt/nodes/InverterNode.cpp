/*
 * Swaps its child's Success and Failure and passes Running on; after an aborted tick Node::Execute
 * discards the swapped result.
 */
#include "engine/bt/nodes/InverterNode.h"

namespace engine {

NodeStatus InverterNode::OnExecute(TickContext& context) {
    switch (Child(0).Execute(context)) {
        case NodeStatus::Success:
            return NodeStatus::Failure;
        case NodeStatus::Failure:
            return NodeStatus::Success;
        default:
            return NodeStatus::Running;
    }
}

}  // namespace engine
