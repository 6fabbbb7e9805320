#pragma once

namespace engine {

// Where a tree node or an action task stands in the current pass of its tree.
enum class NodeStatus {
    Resting,  // not run in this pass (or reset)
    Running,
    Success,
    Failure,
};

}  // namespace engine
