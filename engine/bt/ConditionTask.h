#pragma once

#include "engine/bt/Task.h"

namespace engine {

// A leaf that tests something: OnCheck runs whenever the tree evaluates the task.
class ConditionTask : public Task {
  protected:
    virtual bool OnCheck() = 0;

  private:
    friend class ConditionNode;
    friend class GuardNode;

    // False when the task could not be initialised.
    bool Check() { return EnsureInitialised() && OnCheck(); }
};

}  // namespace engine
