#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/bt/NodeStatus.h"

namespace engine {

class BehaviourTree;

// What a node needs while its tree ticks: the tree, the number of the pass under way, and whether
// the tick has been cut short because a task stopped, restarted or switched the tree (the tree's
// live generation count no longer the one the tick began with). Checked after every child, so it
// is a plain compare.
struct TickContext {
    BehaviourTree& tree;
    const std::uint64_t& liveGeneration;
    std::uint64_t generation;
    std::uint32_t pass;
    bool Aborted() const { return liveGeneration != generation; }
};

// A node of a tree instance. Execute runs it for one tick and records its status for the rest of
// the pass; Reset puts it and its subtree back to Resting, interrupting running tasks. A node that
// has finished in this pass reports its result again until the pass ends (so an action that has
// succeeded is not run twice in one pass), except condition leaves, which test again each time.
//
// A node remembers the pass it last ran in. Only a node that has run in the current pass can
// differ from its reset state (a node's state changes only while it executes, and a child runs
// only inside its parent's execution), so Reset skips a subtree that has not run in it. A pass
// that ends with no task running needs no walk at all: the tree counts on to the next pass, and
// a node of an earlier pass is at rest, its own state put back when it next runs (OnReset then
// sees the same state it would have seen at the end of its pass, as nothing touches a node
// between its runs). So a tree that ends its pass every tick, as the monsters' trees do, does not
// walk its nodes twice a tick.
//
// The tree instance owns its nodes and their tasks (TreeStorage); a node only points at its
// children. Nodes are small (a tick reads a few hundred of them a frame): the base is 24 bytes and
// the common nodes 32, so a tree's nodes take half the cache lines they would with a path each.
class Node {
  public:
    // The children a node can have.
    static constexpr std::size_t kMaxChildren = 65535;

    Node() = default;
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeStatus Execute(TickContext& context) {
        if (pass_ != context.pass) Begin(context.pass);
        const NodeStatus status = OnExecute(context);
        // An aborted tick has already reset the tree: leave the statuses as the reset left them.
        if (context.Aborted()) return NodeStatus::Failure;
        status_ = status;
        return status;
    }
    // Back to rest with its subtree, in the current pass `pass` (tree order, parents first).
    void Reset(std::uint32_t pass) {
        if (pass_ == pass) ResetTouched(pass);
    }

    // The status recorded in pass `pass`: Resting when the node has not run in it.
    NodeStatus StatusIn(std::uint32_t pass) const { return pass_ == pass ? status_ : NodeStatus::Resting; }
    std::span<Node* const> Children() const { return {children_, childCount_}; }

  protected:
    virtual NodeStatus OnExecute(TickContext& context) = 0;
    // Node-specific state back to the start of a pass (children are reset by Reset itself).
    virtual void OnReset() {}

    Node& Child(std::size_t index) const { return *children_[index]; }
    std::size_t ChildCount() const { return childCount_; }
    // Resets children first..last (inclusive, clamped) in the current pass `pass`.
    void ResetChildren(std::uint32_t pass, std::size_t first, std::size_t last);

  private:
    friend class BehaviourTree;

    // The first run in pass `pass`: the node starts from rest.
    void Begin(std::uint32_t pass) {
        pass_ = pass;
        status_ = NodeStatus::Resting;
        OnReset();
    }
    void ResetTouched(std::uint32_t pass);
    // Run in no pass, with its subtree (their state is put back when they next run).
    void Forget();
    // Set once, by the tree that builds the node (at most kMaxChildren).
    void SetChildren(Node* const* children, std::size_t count) {
        children_ = children;
        childCount_ = static_cast<std::uint16_t>(count);
    }

    Node* const* children_ = nullptr;
    std::uint16_t childCount_ = 0;
    NodeStatus status_ = NodeStatus::Resting;
    // The pass it last ran in (set on entry, so a tick cut short inside it still counts); 0 for
    // none, and after a reset.
    std::uint32_t pass_ = 0;
};

}  // namespace engine
