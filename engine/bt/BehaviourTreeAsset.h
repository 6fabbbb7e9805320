#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/bt/Blackboard.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/content/AssetFile.h"
#include "engine/content/AssetType.h"

namespace engine {

enum class NodeType {
    // Composites.
    Sequencer,         // children in order until one fails
    Selector,          // children in order until one succeeds
    Parallel,          // all children each tick, ended by its policy
    RandomSelector,    // children drawn by weight until one succeeds
    PrioritySelector,  // children by descending priority until one succeeds
    // Decorators (one child).
    Inverter,
    Repeater,      // `times` runs (0: for ever), one per tick at most
    UntilSuccess,  // runs the child again until it succeeds
    UntilFailure,  // runs the child again until it fails
    Cooldown,      // after the child ends, fails for `seconds` of game time
    Guard,         // runs the child only while its condition holds
    // Leaves.
    Action,
    Condition,
};

// How a parallel node ends: at the first child that fails (succeeding when all succeed), at the
// first that succeeds (failing when all fail), or with the first child to end, whatever its result.
enum class ParallelPolicy { FirstFailure, FirstSuccess, FirstSuccessOrFailure };

// A task and the parameters the asset sets (the others keep the class's defaults).
struct TaskDescription {
    std::string name;
    std::vector<std::pair<std::string, ParamValue>> params;
};

// One node of a tree asset, checked by the loader.
struct NodeDescription {
    NodeType type = NodeType::Sequencer;
    // Where the node is in the asset ("root", "root/0/2"), for messages.
    std::string path;
    bool dynamic = false;  // Sequencer, Selector, Guard
    ParallelPolicy policy = ParallelPolicy::FirstFailure;
    int times = 0;                       // Repeater
    ParamValue seconds;                  // Cooldown (a float, bindable)
    std::vector<float> weights;          // RandomSelector, one per child
    std::vector<ParamValue> priorities;  // PrioritySelector, one float (bindable) per child
    TaskDescription task;                // Action, Condition, and the condition of a Guard
    std::vector<NodeDescription> children;
};

struct BlackboardDeclaration {
    std::string name;
    BlackboardValue value;
};

// A behaviour tree as content describes it: shared and immutable. Each tree owner that runs it
// makes its own instance (BehaviourTree) with its own tasks and blackboard. In bundles a tree is a
// configuration (".json") file (BehaviourTreeLoader describes it).
class BehaviourTreeAsset {
  public:
    static constexpr AssetType kAssetType = AssetType::Configs;
    // Null, with the error logged, when the file is not a valid tree.
    static std::shared_ptr<BehaviourTreeAsset> FromFile(const AssetFile& file);

    BehaviourTreeAsset(std::string name, std::vector<BlackboardDeclaration> blackboard, NodeDescription root)
        : name_(std::move(name)), blackboard_(std::move(blackboard)), root_(std::move(root)) {}

    const std::string& GetName() const { return name_; }
    const std::vector<BlackboardDeclaration>& Variables() const { return blackboard_; }
    const NodeDescription& Root() const { return root_; }

  private:
    std::string name_;
    std::vector<BlackboardDeclaration> blackboard_;
    NodeDescription root_;
};

using TreeRef = std::shared_ptr<BehaviourTreeAsset>;

}  // namespace engine
