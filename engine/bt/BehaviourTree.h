#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/bt/BehaviourTreeAsset.h"
#include "engine/bt/Blackboard.h"
#include "engine/bt/Node.h"
#include "engine/bt/TreeStorage.h"

namespace engine {

class SceneObject;

// One agent's instance of a tree asset: its own nodes, tasks and blackboard. While it runs, each
// Tick takes one pass over the tree (or goes on with the pass under way); when the root ends, the
// next tick begins a new pass from the top, so a tree repeats for as long as it runs.
//
// A task may stop, restart or switch its own tree in the middle of a tick: the rest of that tick
// is then cut short and nothing further of it runs.
class BehaviourTree {
  public:
    BehaviourTree(TreeRef asset, SceneObject& agent);
    ~BehaviourTree();
    BehaviourTree(const BehaviourTree&) = delete;
    BehaviourTree& operator=(const BehaviourTree&) = delete;

    const BehaviourTreeAsset& GetAsset() const { return *asset_; }
    SceneObject& GetAgent() const { return agent_; }
    Blackboard& GetBlackboard() { return blackboard_; }

    // What a tick reads of its tree, in one cache line at the start of the tree's storage, just
    // before the nodes: the tree's owner keeps a pointer to it and ticks through it, so a tick
    // does not first wait for the tree object and then for its nodes.
    struct Pass {
        Node* root = nullptr;
        // The first block of the storage, which a tick asks the memory for ahead of its walk.
        const std::byte* prefetchBegin = nullptr;
        const std::byte* prefetchEnd = nullptr;
        BehaviourTree* tree = nullptr;
        // Changes at every start and stop; a tick compares it to know it was cut short.
        std::uint64_t generation = 0;
        // The pass under way (never 0): the nodes that ran in it carry it.
        std::uint32_t number = 1;
        // The tree's action tasks that are running.
        std::uint32_t runningTasks = 0;
        bool running = false;
        // The block has been asked for already (by the owner ticked before): the tick does not ask.
        bool fetched = false;
    };

    bool IsRunning() const { return pass_->running; }
    // From the beginning, on the next tick; nothing when already running.
    void Start();
    // Interrupts the running tasks (they keep what they did).
    void Stop();
    void Tick() { Tick(*pass_); }
    // Tick of the tree whose Pass this is.
    static void Tick(Pass& pass);
    Pass& GetPass() const { return *pass_; }
    // Every task's OnAgentReset, in the order of Tasks().
    void ResetTasks();

    // The first task that cannot run on the agent, as `node "PATH" (TASK): REASON`; empty when
    // every task can.
    std::string CheckAgent() const;

    struct TaskEntry {
        std::string path;
        Task* task;
    };
    const std::vector<TaskEntry>& Tasks() const { return tasks_; }
    Node& Root() const { return *root_; }
    // Changes at every start and stop; a tick compares it to know it was cut short.
    std::uint64_t Generation() const { return pass_->generation; }

  private:
    Node* Build(const NodeDescription& description);
    template <typename T, typename Missing>
    T& MakeTask(const TaskDescription& description, const std::string& path);
    BindableParameter<float> MakeFloat(const ParamValue& value) const;

    TreeRef asset_;
    SceneObject& agent_;
    Blackboard blackboard_;
    std::vector<TaskEntry> tasks_;
    // The nodes and tasks, in the order a tick meets them; gone before the blackboard and the asset
    // they point into.
    TreeStorage storage_;
    // In storage_, made first.
    Pass* pass_ = nullptr;
    Node* root_ = nullptr;
};

}  // namespace engine
