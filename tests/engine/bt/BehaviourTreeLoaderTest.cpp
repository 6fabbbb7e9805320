/*
 * Checks the reading of behaviour trees from JSON: one complete tree is loaded and inspected, then
 * many broken ones are refused. The test tasks are registered before each test, since the loader
 * looks up task names and their parameters as it reads. A good text gives a tree of node
 * descriptions, while a bad one gives a null tree and a logged error, which a log capture placed
 * around the call collects for comparison. Chains of nodes built at run time cover the nesting
 * limits, one for nodes and one for raw JSON.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/bt/BehaviourTreeLoader.h"
#include "engine/services/Log.h"
#include "tests/engine/bt/TestTasks.h"

namespace {

class BehaviourTreeLoaderTest : public ::testing::Test {
  protected:
    BehaviourTreeLoaderTest() { bt_test::RegisterTestTasks(); }
};

TEST_F(BehaviourTreeLoaderTest, ReadsEveryNodeTypeWithItsSettings) {
    const engine::TreeRef tree = engine::BehaviourTreeLoader::ParseText("Kuchi", R"({
        "comment": "every node type once",
        "blackboard": {"fleeBelow": {"type": "float", "value": 30}, "alert": {"type": "bool"},
                       "weight": {"type": "float", "value": 2.5}},
        "root": {"type": "Selector", "dynamic": true, "children": [
            {"type": "Sequencer", "children": [
                {"type": "Condition", "task": "Compare", "params": {"checkType": 2, "value": {"variable": "fleeBelow"}}},
                {"type": "Action", "task": "Scripted", "params": {"name": "flee", "ticks": 3}}]},
            {"type": "Parallel", "policy": "FirstSuccess", "children": [{"type": "Action", "task": "Scripted"}]},
            {"type": "RandomSelector", "weights": [1, 0], "children": [
                {"type": "Inverter", "child": {"type": "Action", "task": "Scripted"}},
                {"type": "UntilFailure", "child": {"type": "Action", "task": "Scripted"}}]},
            {"type": "PrioritySelector", "priorities": [1, {"variable": "weight"}], "children": [
                {"type": "Repeater", "times": 3, "child": {"type": "Action", "task": "Scripted"}},
                {"type": "UntilSuccess", "child": {"type": "Action", "task": "Scripted"}}]},
            {"type": "Cooldown", "seconds": 1.5, "child": {
                "type": "Guard", "dynamic": true, "condition": {"task": "Flag", "params": {"flag": {"variable": "alert"}}},
                "child": {"type": "Action", "task": "Scripted", "comment": "guarded"}}}]}})");
    // Ends the test on a null tree, because the lines below dereference it.
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetName(), "Kuchi");
    ASSERT_EQ(tree->Variables().size(), 3u);
    // The JSON library keeps object keys sorted, so "alert" has index 0 although the text declares
    // "fleeBelow" first.
    EXPECT_EQ(std::get<bool>(tree->Variables()[0].value), false);  // declared without a value

    const engine::NodeDescription& root = tree->Root();
    EXPECT_EQ(root.type, engine::NodeType::Selector);
    EXPECT_TRUE(root.dynamic);
    ASSERT_EQ(root.children.size(), 5u);
    const engine::NodeDescription& compare = root.children[0].children[0];
    // A path adds the child's index at each level: root/0/0 is the first child of the sequencer,
    // which is itself the root's first child.
    EXPECT_EQ(compare.path, "root/0/0");
    EXPECT_EQ(compare.task.name, "Compare");
    ASSERT_EQ(compare.task.params.size(), 2u);
    // A parameter holds either a constant or the name of a variable: checkType is the constant 2,
    // while value is bound to fleeBelow.
    EXPECT_EQ(std::get<int>(compare.task.params[0].second.constant), 2);
    EXPECT_EQ(compare.task.params[1].second.variable, "fleeBelow");
    EXPECT_EQ(root.children[1].policy, engine::ParallelPolicy::FirstSuccess);
    EXPECT_EQ(root.children[2].weights, (std::vector<float>{1.0f, 0.0f}));
    EXPECT_EQ(root.children[3].priorities[1].variable, "weight");
    EXPECT_EQ(root.children[3].children[0].times, 3);
    EXPECT_EQ(root.children[3].children[1].type, engine::NodeType::UntilSuccess);
    EXPECT_FLOAT_EQ(std::get<float>(root.children[4].seconds.constant), 1.5f);
    const engine::NodeDescription& guard = root.children[4].children[0];
    EXPECT_EQ(guard.type, engine::NodeType::Guard);
    // The guard keeps its condition in its own task field, so its children hold just the guarded
    // node. In the path root/4/0/0 the 4 is the cooldown, the first 0 the guard and the second the
    // action, as a decorator's single child has index 0.
    EXPECT_EQ(guard.task.name, "Flag");
    EXPECT_EQ(guard.children[0].path, "root/4/0/0");
}

TEST_F(BehaviourTreeLoaderTest, RefusesABadTreeNamingAssetNodeAndField) {
    struct Case {
        const char* text;
        // The complete log text, compared letter for letter in the first loop, so a change in the
        // loader's wording has to be made here too.
        const char* error;
    };
    // Opens the tree and declares a string n and a float f; the loop adds a case's root node and
    // the closing brace. The two types let a case bind a number to a wrong variable (n) or to a
    // fitting one (f).
    const char* const prefix =
        R"({"blackboard": {"n": {"type": "string"}, "f": {"type": "float"}}, "root": )";
    // The brackets after a node's path show the task for actions and conditions, the type for
    // other nodes, and ? when the type is unknown. The first problem met is the one reported: the
    // selector with "child" also lacks "children", but the unknown field is named. In the cooldown
    // case, binding seconds to the float f is accepted, so the error comes from the guard below
    // it, root/0.
    const Case cases[] = {
        {R"({"type": "Action", "task": "Shoot"})",
         R"(Tree "T": node "root" (Shoot): field "task" is not a registered task)"},
        {R"({"type": "Sequencer", "children": [{"type": "Action", "task": "Scripted", "params": {"nmae": "x"}}]})",
         R"(Tree "T": node "root/0" (Scripted): field "params.nmae" is not a parameter of Scripted)"},
        {R"({"type": "Action", "task": "Scripted", "params": {"ticks": 1.5}})",
         R"(Tree "T": node "root" (Scripted): field "params.ticks" must be an integer)"},
        {R"({"type": "Condition", "task": "Compare", "params": {"checkType": 5}})",
         R"(Tree "T": node "root" (Compare): field "params.checkType" must be a comparison (0 to 4))"},
        {R"({"type": "Condition", "task": "Compare", "params": {"value": {"variable": "hp"}}})",
         R"(Tree "T": node "root" (Compare): field "params.value" names the variable "hp", which the blackboard does not declare)"},
        {R"({"type": "Condition", "task": "Compare", "params": {"value": {"variable": "n"}}})",
         R"(Tree "T": node "root" (Compare): field "params.value" names the variable "n", a string, where a number or {"variable": a float variable} is needed)"},
        {R"({"type": "Condition", "task": "Scripted"})",
         R"(Tree "T": node "root" (Scripted): field "task" is not a condition task)"},
        {R"({"type": "Selector", "children": [{"type": "Loop", "children": []}]})",
         R"(Tree "T": node "root/0" (?): field "type" is not a node type: "Loop")"},
        {R"({"type": "Selector", "child": {"type": "Action", "task": "Scripted"}})",
         R"(Tree "T": node "root" (Selector): field "child" is not a field of a Selector node)"},
        {R"({"type": "Selector", "children": []})",
         R"(Tree "T": node "root" (Selector): field "children" must be a list of at least one node)"},
        {R"({"type": "Inverter"})", R"(Tree "T": node "root" (Inverter): field "child" is missing)"},
        {R"({"type": "Cooldown", "seconds": {"variable": "f"}, "child": {"type": "Guard", "child": {"type": "Action", "task": "Scripted"}}})",
         R"(Tree "T": node "root/0" (Guard): field "condition" must be {"task": ..., "params": {...}})"},
        {R"({"type": "PrioritySelector", "priorities": [1], "children": [{"type": "Action", "task": "Scripted"}, {"type": "Action", "task": "Scripted"}]})",
         R"(Tree "T": node "root" (PrioritySelector): field "priorities" must hold one priority per child)"},
        {R"({"type": "RandomSelector", "weights": [-1], "children": [{"type": "Action", "task": "Scripted"}]})",
         R"(Tree "T": node "root" (RandomSelector): field "weights[0]" must be a number, 0 or more)"},
        {R"({"type": "Repeater", "times": -2, "child": {"type": "Action", "task": "Scripted"}})",
         R"(Tree "T": node "root" (Repeater): field "times" must be an integer, 0 or more (0: for ever))"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one entry shows that a bad tree gives a
        // single error and no follow-ups.
        engine::LogCapture log;
        const std::string text = std::string(prefix) + c.text + "}";
        EXPECT_EQ(engine::BehaviourTreeLoader::ParseText("T", text), nullptr) << c.text;
        ASSERT_EQ(log.Entries().size(), 1u) << c.text;
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].text, c.error);
    }

    // Complete texts whose problem lies outside the nodes, so the messages name no node.
    const Case whole[] = {
        {R"({"root": {"type": "Action", "task": "Scripted"}, "blackbord": {}})",
         R"(Tree "T": field "blackbord" is not a field of a tree)"},
        {R"({"blackboard": {"x": {"type": "vector"}}, "root": {"type": "Action", "task": "Scripted"}})",
         R"(Tree "T": field "blackboard.x.type" must be "bool", "int", "float" or "string")"},
        {R"({"blackboard": {"x": {"type": "int", "value": "3"}}, "root": {"type": "Action", "task": "Scripted"}})",
         R"(Tree "T": field "blackboard.x.value" does not fit the type int)"},
        {R"({"blackboard": {}})", R"(Tree "T": field "root" is missing)"},
        {R"({"root": )", R"(Tree "T": the text is not valid JSON)"},
    };
    for (const Case& c : whole) {
        engine::LogCapture log;
        EXPECT_EQ(engine::BehaviourTreeLoader::ParseText("T", c.text), nullptr) << c.text;
        // Looks for the message among the captured errors and, unlike the loop above, does not
        // count the entries.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.text;
    }
}

// Trees nested deeper than the limit are refused at the node where they go too deep; a few
// thousand levels used to overflow the stack while loading.
TEST_F(BehaviourTreeLoaderTest, RefusesATreeNestedTooDeep) {
    // `levels` nodes in a chain of decorators or composites ending in an action.
    const auto chain = [](int levels, bool composites) {
        const std::string open =
            composites ? R"({"type": "Sequencer", "children": [)" : R"({"type": "Inverter", "child": )";
        const std::string close = composites ? "]}" : "}";
        std::string text;
        // The count includes the action at the end, hence both loops start at 1: chain(3, false)
        // is an inverter in an inverter around an action.
        for (int i = 1; i < levels; ++i)
            text += open;
        text += R"({"type": "Action", "task": "Scripted"})";
        for (int i = 1; i < levels; ++i)
            text += close;
        return R"({"root": )" + text + "}";
    };
    // The root is level 1, so the first node over the limit lies kMaxDepth steps below it: with
    // 256 levels, "root" followed by "/0" 256 times.
    std::string tooDeep = "root";
    for (int i = 1; i <= engine::BehaviourTreeLoader::kMaxDepth; ++i)
        tooDeep += "/0";
    for (const bool composites : {false, true}) {
        SCOPED_TRACE(composites ? "composites" : "decorators");
        // The deepest tree allowed must also pass the limit on the text. A sequencer adds two JSON
        // levels, its object and its list, so 255 of them, the action and the outer object make
        // 512, below 1024.
        EXPECT_NE(engine::BehaviourTreeLoader::ParseText(
                      "T", chain(engine::BehaviourTreeLoader::kMaxDepth, composites)),
                  nullptr);
        // One level too many and thousands too many must name the same node, as reading stops at
        // the first node that is too deep.
        for (const int levels : {engine::BehaviourTreeLoader::kMaxDepth + 1, 5000}) {
            SCOPED_TRACE(levels);
            engine::LogCapture log;
            // Parsed outside the loader, because ParseText would refuse 5000 levels by its text
            // limit before the node limit came into play.
            const nlohmann::json parsed = nlohmann::json::parse(chain(levels, composites));
            EXPECT_EQ(engine::BehaviourTreeLoader::Parse("T", parsed, "trees/T.json"), nullptr);
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_EQ(log.Entries()[0].text, "Tree \"T\" (trees/T.json): node \"" + tooDeep +
                                                 "\" (?): nodes are nested deeper than 256 levels");
        }
    }
    // Text nested deeper than any JSON the game reads is refused before it is parsed.
    engine::LogCapture log;
    // 4999 sequencers with two levels each, the action and the outer object make 10000 JSON
    // levels, far over 1024.
    EXPECT_EQ(engine::BehaviourTreeLoader::ParseText("T", chain(5000, true), "trees/T.json"), nullptr);
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "Tree \"T\" (trees/T.json): the text is not valid JSON: nested deeper than 1024 levels"));
}

}  // namespace
