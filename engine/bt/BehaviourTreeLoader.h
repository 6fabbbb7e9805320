#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/bt/BehaviourTreeAsset.h"

namespace engine {

// Reads a behaviour tree from its JSON description, checking every node against the node types and
// the registered tasks and their parameters. A description that is not valid is refused: the
// error, naming the asset, the node and the field, is logged and the result is null.
//
//   {"blackboard": {"low": {"type": "float", "value": 30}},
//    "root": {"type": "Selector", "dynamic": true, "children": [
//        {"type": "Sequencer", "children": [
//            {"type": "Condition", "task": "CheckHealth",
//             "params": {"checkType": 2, "value": {"variable": "low"}}},
//            {"type": "Action", "task": "Flee"}]},
//        {"type": "Action", "task": "Wander", "params": {"radius": 1}}]}}
//
// Node fields besides "type" (and an optional "comment"):
//   Sequencer, Selector    "children", "dynamic" (re-check earlier children every tick)
//   Parallel               "children", "policy": "FirstFailure" | "FirstSuccess" | "FirstSuccessOrFailure"
//   RandomSelector         "children", "weights" (one number per child, default 1)
//   PrioritySelector       "children", "priorities" (one number or bound variable per child)
//   Inverter, UntilSuccess, UntilFailure   "child"
//   Repeater               "child", "times" (0 or absent: for ever)
//   Cooldown               "child", "seconds" (a number or bound variable)
//   Guard                  "child", "condition": {"task": ..., "params": {...}}, "dynamic"
//   Action, Condition      "task", "params"
// Blackboard variables are "bool", "int", "float" or "string"; a bindable parameter is a constant
// or {"variable": NAME} naming a variable of its type.
// `where`, when given, is the file the description came from; messages add it after the name.
class BehaviourTreeLoader {
  public:
    // Nodes nested deeper are refused: building and ticking a tree recurse once per level.
    static constexpr int kMaxDepth = 256;

    static TreeRef Parse(const std::string& assetName, const nlohmann::json& description,
                         const std::string& where = {});
    static TreeRef ParseText(const std::string& assetName, std::string_view text,
                             const std::string& where = {});
};

}  // namespace engine
