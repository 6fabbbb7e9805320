/*
 * Carries an action task through its runs: Execute starts or updates one, EndAction closes it from
 * a hook or a later callback, and Execute reports the result and puts the task back to rest.
 */
#include "engine/bt/ActionTask.h"

#include "engine/core/Ref.h"

namespace engine {

void ActionTask::EndAction(bool success) {
    if (status_ != NodeStatus::Running) return;
    status_ = success ? NodeStatus::Success : NodeStatus::Failure;
    // The status has changed by now, so an EndAction called from OnStop returns at once.
    CountRun(-1);
    OnStop(false);
}

std::function<void(bool)> ActionTask::RunEnder() {
    return [self = Ref<ActionTask>(this), run = run_](bool success) {
        ActionTask* task = self.Get();
        if (task != nullptr && task->run_ == run) task->EndAction(success);
    };
}

NodeStatus ActionTask::Execute() {
    if (status_ == NodeStatus::Resting) {
        if (!EnsureInitialised()) return NodeStatus::Failure;
        status_ = NodeStatus::Running;
        CountRun(1);
        ++run_;
        OnExecute();
    } else if (status_ == NodeStatus::Running) {
        OnUpdate();
    }
    // Read after the hooks, since either may have ended the run.
    const NodeStatus status = status_;
    if (status != NodeStatus::Running) status_ = NodeStatus::Resting;
    return status;
}

}  // namespace engine
