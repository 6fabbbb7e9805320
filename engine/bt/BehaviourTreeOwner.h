#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/bt/BehaviourTree.h"
#include "engine/core/Component.h"

namespace engine {

// The component that runs an agent's behaviour tree: it switches to a tree asset (making the agent's
// instance of it the first time, and keeping it for later switches back), starts and stops it,
// and ticks the running tree in its Update. Deactivating the object stops the tree; it runs again
// only when started or switched to.
//
// The world updates components in the order they were made; the owners keep a list in that order
// too, so that each one's Update asks the memory ahead for the trees the next owners will tick (a
// hint only: where the orders differ, nothing but the request is lost).
class BehaviourTreeOwner : public Component {
  public:
    BehaviourTreeOwner();
    ~BehaviourTreeOwner() override;
    BehaviourTreeOwner(const BehaviourTreeOwner&) = delete;
    BehaviourTreeOwner& operator=(const BehaviourTreeOwner&) = delete;

    // Makes `tree` the running tree. Refused (false, logged, and no tree runs) for no tree or when
    // one of its tasks cannot run on this object (Task::CheckAgent). Switching to the tree that
    // already runs changes nothing.
    bool SwitchTree(const TreeRef& tree);
    // Switches to the tree asset of that name (Configs) from the opened bundles; refused and logged
    // when there is none or it does not load.
    bool LoadTree(std::string_view name);
    void StartTree();
    void StopTree();
    // The agent starts a new life: every tree instance kept here resets its tasks' working fields.
    void ResetTasks();
    bool IsTreeRunning() const { return current_ != nullptr && current_->IsRunning(); }

    // The current tree instance and its blackboard; null when there is none.
    BehaviourTree* GetTree() const { return current_; }
    Blackboard* GetBlackboard() const { return current_ != nullptr ? &current_->GetBlackboard() : nullptr; }

    void Update() override;
    void OnDisable() override;

  private:
    // Every owner, in the order made, each knowing its place.
    static std::vector<BehaviourTreeOwner*>& Owners();
    // The pass of the owner two on, and the nodes and tasks of the next one's tree (whose pass
    // the owner before asked for).
    void PrefetchAhead() const;

    void SetCurrent(BehaviourTree* tree) {
        current_ = tree;
        pass_ = tree != nullptr ? &tree->GetPass() : nullptr;
    }

    // The current tree's Pass, which Update ticks without reading the tree object.
    BehaviourTree::Pass* pass_ = nullptr;
    BehaviourTree* current_ = nullptr;
    std::size_t place_ = 0;
    std::map<const BehaviourTreeAsset*, std::unique_ptr<BehaviourTree>> instances_;
};

}  // namespace engine
