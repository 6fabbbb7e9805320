#pragma once

#include <cstdint>
#include <span>
#include <string>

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

class Node;

// Which nodes of a tree instance have run since their last reset: a bit for each, by the node's
// place in tree order (a node, then its children's subtrees in order), and the nodes in that
// order. A reset reads the set bits of a subtree's range rather than walking its nodes.
struct TreeMarks {
    Node* const* nodes = nullptr;
    std::uint64_t* touched = nullptr;
};

// A node of a tree instance. Execute runs it for one tick and records its status for the rest of
// the pass; Reset puts it and its subtree back to Resting, interrupting running tasks. A node that
// has finished in this pass reports its result again until the pass ends (so an action that has
// succeeded is not run twice in one pass), except condition leaves, which test again each time.
//
// Only a node that has run since its last reset can differ from its reset state (a node's state
// changes only while it executes, and a child runs only inside its parent's execution), so Reset
// skips a subtree that has not run: a tree that ends its pass every tick resets only the branch
// it took, not every node. Since a child runs only inside its parent, the touched nodes of a
// subtree are its root and touched subtrees of touched nodes: visiting its touched bits in tree
// order resets them in the order a walk down the touched branches would.
//
// The tree instance owns its nodes and their tasks (TreeStorage); a node only points at its
// children, and at its path, which the tree's asset holds.
class Node {
  public:
    explicit Node(const std::string& path) : path_(&path) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeStatus Execute(TickContext& context);
    void Reset() {
        if (IsTouched()) ResetTouched();
    }

    NodeStatus GetStatus() const { return status_; }
    const std::string& GetPath() const { return *path_; }
    std::span<Node* const> Children() const { return {children_, childCount_}; }

  protected:
    virtual NodeStatus OnExecute(TickContext& context) = 0;
    // Node-specific state back to the start of a pass (children are reset by Reset itself).
    virtual void OnReset() {}

    Node& Child(std::size_t index) const { return *children_[index]; }
    std::size_t ChildCount() const { return childCount_; }
    // Resets children first..last (inclusive, clamped).
    void ResetChildren(std::size_t first, std::size_t last);

  private:
    friend class BehaviourTree;

    // Executed since the last Reset (set on entry, so a tick cut short inside it still counts).
    bool IsTouched() const { return (marks_->touched[index_ >> 6] >> (index_ & 63)) & 1; }
    void ResetTouched();
    // Set once, by the tree that builds the node.
    void SetChildren(Node* const* children, std::size_t count) {
        children_ = children;
        childCount_ = static_cast<std::uint32_t>(count);
    }
    // Its place in tree order and the end of its subtree's range there.
    void SetPlace(const TreeMarks& marks, std::uint32_t index, std::uint32_t end) {
        marks_ = &marks;
        index_ = index;
        end_ = end;
    }

    Node* const* children_ = nullptr;
    const std::string* path_;
    const TreeMarks* marks_ = nullptr;
    std::uint32_t childCount_ = 0;
    std::uint32_t index_ = 0;
    std::uint32_t end_ = 0;
    NodeStatus status_ = NodeStatus::Resting;
};

}  // namespace engine
