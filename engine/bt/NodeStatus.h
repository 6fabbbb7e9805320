#pragma once

#include <cstdint>

namespace engine {

// Where a tree node or an action task stands in the current pass of its tree. A byte, so that it
// packs beside a node's other small fields.
enum class NodeStatus : std::uint8_t {
    Resting,  // not run in this pass (or reset)
    Running,
    Success,
    Failure,
};

}  // namespace engine
