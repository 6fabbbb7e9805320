#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/bt/NodeStatus.h"

namespace engine {

class BehaviourTree;

// What a node needs while its tree ticks: the tree, and whether the tick has been cut short
// because a task stopped, restarted or switched the tree (the tree's live generation count no
// longer the one the tick began with). Checked after every child, so it is a plain compare.
struct TickContext {
    BehaviourTree& tree;
    const std::uint64_t& liveGeneration;
    std::uint64_t generation;
    bool Aborted() const { return liveGeneration != generation; }
};

// A node of a tree instance. Execute runs it for one tick and records its status for the rest of
// the pass; Reset puts it and its subtree back to Resting, interrupting running tasks. A node that
// has finished in this pass reports its result again until the pass ends (so an action that has
// succeeded is not run twice in one pass), except condition leaves, which test again each time.
//
// Only a node that has run since its last reset can differ from its reset state (a node's state
// changes only while it executes, and a child runs only inside its parent's execution), so Reset
// skips a subtree that has not run: a tree that ends its pass every tick resets only the branch
// it took, not every node.
class Node {
  public:
    explicit Node(std::string path) : path_(std::move(path)) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeStatus Execute(TickContext& context);
    void Reset();

    NodeStatus GetStatus() const { return status_; }
    const std::string& GetPath() const { return path_; }
    void AddChild(std::unique_ptr<Node> child) { children_.push_back(std::move(child)); }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }

  protected:
    virtual NodeStatus OnExecute(TickContext& context) = 0;
    // Node-specific state back to the start of a pass (children are reset by Reset itself).
    virtual void OnReset() {}

    Node& Child(std::size_t index) const { return *children_[index]; }
    std::size_t ChildCount() const { return children_.size(); }
    // Resets children first..last (inclusive, clamped).
    void ResetChildren(std::size_t first, std::size_t last);

  private:
    std::string path_;
    std::vector<std::unique_ptr<Node>> children_;
    NodeStatus status_ = NodeStatus::Resting;
    // Executed since the last Reset (set on entry, so a tick cut short inside it still counts).
    bool touched_ = false;
};

}  // namespace engine
