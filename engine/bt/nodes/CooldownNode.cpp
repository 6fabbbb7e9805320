/*
 * Holds its child back after each completed run, successful or failed.
 */
#include "engine/bt/nodes/CooldownNode.h"

#include "engine/core/Clock.h"

namespace engine {

NodeStatus CooldownNode::OnExecute(TickContext& context) {
    const double now = Time::GetTimeAsDouble();
    if (Child(0).StatusIn(context.pass) != NodeStatus::Running && now < readyAt_) return NodeStatus::Failure;
    const NodeStatus status = Child(0).Execute(context);
    if (context.Aborted() || status == NodeStatus::Running) return status;
    // Counted from the time read before the child ran: ending at 10.0 with 3 seconds allows a
    // start at 13.0.
    readyAt_ = now + static_cast<double>(seconds_.GetValue());
    return status;
}

}  // namespace engine
