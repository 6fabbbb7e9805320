#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class Blackboard;
class SceneObject;

// What action and condition tasks share: the agent (the scene object whose tree runs the task),
// the tree's blackboard, the registered name, a label, initialisation once per agent, and the
// check a tree owner makes before it runs a tree on an agent.
//
// A task belongs to one tree instance; it is an engine Object so that callbacks which may come
// after the instance is gone can hold it by Ref.
class Task : public Object {
  public:
    Task() = default;

    const std::string& GetTaskName() const;
    // The text a tree editor or a debug view shows for the task; by default its registered name.
    virtual std::string GetLabel() const { return GetTaskName(); }

    SceneObject& GetAgent() const { return *agent_; }
    Blackboard& GetBlackboard() const { return *blackboard_; }
    template <typename T>
    T* GetAgentComponent() const;

    // Whether the task can run on its agent: empty when it can, otherwise the reason. Called with
    // the parameters set, before initialisation; the tree owner refuses a tree in which a task
    // cannot run on its agent. Tasks whose parameters must fit the agent override it.
    virtual std::string CheckAgent() const { return {}; }

    // The agent starts a new life (a pooled object handed out again): the working fields the task
    // keeps from one run to the next go back to their first values. Initialisation is not redone.
    virtual void OnAgentReset() {}

  protected:
    // Once per agent, before the task first runs. A non-empty result is an initialisation error:
    // it is logged and the task then fails whenever it runs.
    virtual std::string OnInit() { return {}; }

    // True once initialised without an error. Asked on every run and check: the settled case is
    // inline.
    bool EnsureInitialised() { return initialised_ ? !initFailed_ : Initialise(); }

  private:
    friend class BehaviourTree;

    bool Initialise();

    // The tree instance, and so the task, lives on a component of the agent: never longer.
    SceneObject* agent_ = nullptr;
    Blackboard* blackboard_ = nullptr;
    bool initialised_ = false;
    bool initFailed_ = false;
    // The name as the tree's asset (which outlives the task) spells it; null outside a tree.
    const std::string* name_ = nullptr;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

template <typename T>
T* engine::Task::GetAgentComponent() const {
    return agent_->GetComponent<T>();
}
