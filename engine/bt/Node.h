#pragma once

#include <cstdint>
#include <span>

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
//
// The tree instance owns its nodes and their tasks (TreeStorage); a node only points at its
// children. Nodes are small (a tick reads a few hundred of them a frame): the base is 24 bytes and
// the common nodes 32, so a tree's nodes take half the cache lines they would with a path each.
class Node {
  public:
    Node() = default;
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeStatus Execute(TickContext& context) {
        touched_ = true;
        const NodeStatus status = OnExecute(context);
        // An aborted tick has already reset the tree: leave the statuses as the reset left them.
        if (context.Aborted()) return NodeStatus::Failure;
        status_ = status;
        return status;
    }
    void Reset() {
        if (touched_) ResetTouched();
    }

    NodeStatus GetStatus() const { return status_; }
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

    void ResetTouched();
    // Set once, by the tree that builds the node.
    void SetChildren(Node* const* children, std::size_t count) {
        children_ = children;
        childCount_ = static_cast<std::uint32_t>(count);
    }

    Node* const* children_ = nullptr;
    std::uint32_t childCount_ = 0;
    NodeStatus status_ = NodeStatus::Resting;
    // Executed since the last Reset (set on entry, so a tick cut short inside it still counts).
    bool touched_ = false;
};

}  // namespace engine
