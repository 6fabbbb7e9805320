#pragma once

#include <cstdint>
#include <functional>

#include "engine/bt/NodeStatus.h"
#include "engine/bt/Task.h"

namespace engine {

// A leaf that does something over one or more ticks. When the tree enters it, OnExecute runs; on
// every later tick while it is running, OnUpdate. It ends itself with EndAction(success), in
// either of them or later from a callback. The tree may interrupt it instead; nothing is undone
// then unless OnStop does it.
class ActionTask : public Task {
  public:
    bool IsRunning() const { return status_ == NodeStatus::Running; }

    // Ends the current run; nothing when the task is not running.
    void EndAction(bool success = true);
    // An end call bound to the current run, for callbacks that may come late: it does nothing once
    // that run is over (ended or interrupted, even if a new run has begun) or the task is gone.
    std::function<void(bool success)> RunEnder();

  protected:
    virtual void OnExecute() {}
    virtual void OnUpdate() {}
    // After a run is over: ended by the task (interrupted false) or by the tree (true).
    virtual void OnStop(bool /*interrupted*/) {}

  private:
    friend class ActionNode;
    friend class BehaviourTree;

    // One tick of the node holding the task: starts or updates it, then reports where it stands
    // (a finished run is reported once and the task rests again).
    NodeStatus Execute();
    void Interrupt() {
        const bool wasRunning = status_ == NodeStatus::Running;
        status_ = NodeStatus::Resting;
        if (wasRunning) {
            CountRun(-1);
            OnStop(true);
        }
    }

    // A run begins (+1) or ends (-1).
    void CountRun(int change) {
        if (running_ != nullptr) *running_ += static_cast<std::uint32_t>(change);
    }

    NodeStatus status_ = NodeStatus::Resting;
    std::uint64_t run_ = 0;
    // The tree's count of its running tasks; null outside a tree.
    std::uint32_t* running_ = nullptr;
};

}  // namespace engine
