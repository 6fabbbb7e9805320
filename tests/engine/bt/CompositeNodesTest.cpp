/*
 * Runs small behaviour trees frame by frame and checks which tasks start, update and get
 * interrupted. A tree is written as JSON, loaded and given to an owner component on a new scene
 * object; stepping the runtime then ticks the tree, and the test tasks write what happens to them
 * into one shared journal. The tests clear that journal before a tick and read it straight after,
 * so the entries belong to a single frame. One test compares a table of trees with fixed journals,
 * the other gathers counts over many ticks because its order is random.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "engine/bt/BehaviourTreeLoader.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/bt/TestTasks.h"
#include "tests/support/EngineFixture.h"

namespace {

class CompositeNodesTest : public testing_support::EngineFixture {
  protected:
    // The loader refuses task names that are not registered, so this must happen before a tree is
    // parsed.
    CompositeNodesTest() { bt_test::RegisterTestTasks(); }
};

// Each case is a small tree ticked once per 0.5 s frame; the journal shows what its tasks did in
// each tick ("A" started, "A~" updated, "A!" interrupted, "c?" condition tested), ticks apart by |.
TEST_F(CompositeNodesTest, EachNodeTypeRunsItsChildrenAsItShould) {
    struct Case {
        const char* name;
        // Just the root node; the loop wraps it in a tree that declares the blackboard.
        const char* root;
        // Frames to run, and so the number of parts between the bars in expected. The "ticks"
        // among a task's params is something else: the updates the task needs after its start
        // before it ends. Left out, the task ends in the frame it starts; with 2 it shows as "B |
        // B~ | B~"; 99 outlasts the case.
        int ticks;
        // Keyed by the tick number, counted from 1, with at most one variable for a tick. {2,
        // {"alert", true}} leaves alert unset for tick 1 and sets it just before tick 2; the value
        // then stays for the later ticks.
        std::map<int, std::pair<std::string, engine::BlackboardValue>> setBeforeTick;
        // The order within a tick counts too. In "alert? W | alert? X W! | X~" the dynamic
        // selector starts X before it interrupts W, and the third tick does not test alert again,
        // because the sequencer inside is not dynamic and goes on with X. In "A B | A~ B~ A!" A is
        // updated and then interrupted in the same tick, as B fails after it.
        const char* expected;
    };
    // A task's "results" gives the outcome of its runs in turn, S for success and F for failure;
    // without it the task succeeds. Under UntilSuccess, "FFS" gives two failed runs, a third that
    // succeeds and lets B start in the same tick, and a fourth that fails again, hence "A | A | A
    // B | A".
    const Case cases[] = {
        {"a sequencer stops at the first failure; each tick is a new pass",
         R"({"type": "Sequencer", "children": [{"type": "Action", "task": "Scripted", "params": {"name": "A"}},
             {"type": "Action", "task": "Scripted", "params": {"name": "B", "results": "F"}},
             {"type": "Action", "task": "Scripted", "params": {"name": "C"}}]})",
         2,
         {},
         "A B | A B"},
        {"a selector stops at the first success",
         R"({"type": "Selector", "children": [{"type": "Action", "task": "Scripted", "params": {"name": "A", "results": "F"}},
             {"type": "Action", "task": "Scripted", "params": {"name": "B"}},
             {"type": "Action", "task": "Scripted", "params": {"name": "C"}}]})",
         2,
         {},
         "A B | A B"},
        {"a sequencer goes on with its running child",
         R"({"type": "Sequencer", "children": [{"type": "Action", "task": "Scripted", "params": {"name": "A"}},
             {"type": "Action", "task": "Scripted", "params": {"name": "B", "ticks": 2}},
             {"type": "Action", "task": "Scripted", "params": {"name": "C"}}]})",
         4,
         {},
         "A B | B~ | B~ C | A B"},
        {"a dynamic selector lets a higher branch take over",
         R"({"type": "Selector", "dynamic": true, "children": [
             {"type": "Sequencer", "children": [{"type": "Condition", "task": "Flag", "params": {"name": "alert", "flag": {"variable": "alert"}}},
                                                {"type": "Action", "task": "Scripted", "params": {"name": "X", "ticks": 99}}]},
             {"type": "Action", "task": "Scripted", "params": {"name": "W", "ticks": 99}}]})",
         3,
         {{2, {"alert", true}}},
         "alert? W | alert? X W! | X~"},
        {"a plain selector does not",
         R"({"type": "Selector", "children": [
             {"type": "Sequencer", "children": [{"type": "Condition", "task": "Flag", "params": {"name": "alert", "flag": {"variable": "alert"}}},
                                                {"type": "Action", "task": "Scripted", "params": {"name": "X", "ticks": 99}}]},
             {"type": "Action", "task": "Scripted", "params": {"name": "W", "ticks": 99}}]})",
         3,
         {{2, {"alert", true}}},
         "alert? W | W~ | W~"},
        {"a dynamic guard interrupts its child when the condition fails",
         R"({"type": "Selector", "children": [
             {"type": "Guard", "dynamic": true, "condition": {"task": "Flag", "params": {"name": "alert", "flag": {"variable": "alert"}}},
              "child": {"type": "Action", "task": "Scripted", "params": {"name": "X", "ticks": 99}}},
             {"type": "Action", "task": "Scripted", "params": {"name": "W"}}]})",
         3,
         {{1, {"alert", true}}, {3, {"alert", false}}},
         "alert? X | alert? X~ | alert? X! W"},
        {"a plain guard tests only before its child starts",
         R"({"type": "Selector", "children": [
             {"type": "Guard", "condition": {"task": "Flag", "params": {"name": "alert", "flag": {"variable": "alert"}}},
              "child": {"type": "Action", "task": "Scripted", "params": {"name": "X", "ticks": 99}}},
             {"type": "Action", "task": "Scripted", "params": {"name": "W"}}]})",
         3,
         {{1, {"alert", true}}, {3, {"alert", false}}},
         "alert? X | X~ | X~"},
        {"a parallel ends at the first failure and interrupts the others",
         R"({"type": "Parallel", "children": [{"type": "Action", "task": "Scripted", "params": {"name": "A", "ticks": 2}},
             {"type": "Action", "task": "Scripted", "params": {"name": "B", "results": "F", "ticks": 1}}]})",
         3,
         {},
         "A B | A~ B~ A! | A B"},
        {"a first-success parallel fails when all have failed",
         R"({"type": "Selector", "children": [
             {"type": "Parallel", "policy": "FirstSuccess", "children": [
                 {"type": "Action", "task": "Scripted", "params": {"name": "A", "results": "F"}},
                 {"type": "Action", "task": "Scripted", "params": {"name": "B", "results": "F", "ticks": 1}}]},
             {"type": "Action", "task": "Scripted", "params": {"name": "C"}}]})",
         2,
         {},
         "A B | B~ C"},
        {"an inverter turns failure into success",
         R"({"type": "Sequencer", "children": [{"type": "Inverter", "child": {"type": "Action", "task": "Scripted", "params": {"name": "A", "results": "F"}}},
             {"type": "Action", "task": "Scripted", "params": {"name": "B"}}]})",
         1,
         {},
         "A B"},
        {"a repeater runs its child once a tick, so many times",
         R"({"type": "Sequencer", "children": [{"type": "Repeater", "times": 3, "child": {"type": "Action", "task": "Scripted", "params": {"name": "A"}}},
             {"type": "Action", "task": "Scripted", "params": {"name": "B"}}]})",
         4,
         {},
         "A | A | A B | A"},
        {"a repeater for ever never loops within a tick",
         R"({"type": "Repeater", "child": {"type": "Action", "task": "Scripted", "params": {"name": "A"}}})",
         3,
         {},
         "A | A | A"},
        {"until success",
         R"({"type": "Sequencer", "children": [{"type": "UntilSuccess", "child": {"type": "Action", "task": "Scripted", "params": {"name": "A", "results": "FFS"}}},
             {"type": "Action", "task": "Scripted", "params": {"name": "B"}}]})",
         4,
         {},
         "A | A | A B | A"},
        {"until failure",
         R"({"type": "Sequencer", "children": [{"type": "UntilFailure", "child": {"type": "Action", "task": "Scripted", "params": {"name": "A", "results": "SSF"}}},
             {"type": "Action", "task": "Scripted", "params": {"name": "B"}}]})",
         4,
         {},
         "A | A | A B | A"},
        {"a cooldown fails for its seconds after its child has run",
         R"({"type": "Selector", "children": [{"type": "Cooldown", "seconds": 1, "child": {"type": "Action", "task": "Scripted", "params": {"name": "A"}}},
             {"type": "Action", "task": "Scripted", "params": {"name": "B"}}]})",
         4,
         {},
         "A | B | A | B"},
        {"a random selector never draws a child of weight 0",
         R"({"type": "RandomSelector", "weights": [0, 1], "children": [{"type": "Action", "task": "Scripted", "params": {"name": "A"}},
             {"type": "Action", "task": "Scripted", "params": {"name": "B"}}]})",
         2,
         {},
         "B | B"},
        // A reset must still reach every node that ran since the last one, however deep.
        {"a repeater's reset of its child starts the whole branch again",
         R"({"type": "Sequencer", "children": [
             {"type": "Repeater", "times": 2, "child": {"type": "Sequencer", "children": [
                 {"type": "Action", "task": "Scripted", "params": {"name": "A"}},
                 {"type": "Action", "task": "Scripted", "params": {"name": "B", "ticks": 1}}]}},
             {"type": "Action", "task": "Scripted", "params": {"name": "C"}}]})",
         5,
         {},
         "A B | B~ | A B | B~ C | A B"},
        {"a branch interrupted deep down starts from its first leaf when taken again",
         R"({"type": "Selector", "dynamic": true, "children": [
             {"type": "Sequencer", "children": [{"type": "Condition", "task": "Flag", "params": {"name": "alert", "flag": {"variable": "alert"}}},
                                                {"type": "Action", "task": "Scripted", "params": {"name": "X", "ticks": 1}}]},
             {"type": "Sequencer", "children": [{"type": "Action", "task": "Scripted", "params": {"name": "Y"}},
                 {"type": "Sequencer", "children": [{"type": "Action", "task": "Scripted", "params": {"name": "Z"}},
                     {"type": "Action", "task": "Scripted", "params": {"name": "W", "ticks": 99}}]}]}]})",
         4,
         {{2, {"alert", true}}, {4, {"alert", false}}},
         "alert? Y Z W | alert? X W! | X~ | alert? Y Z W"},
        {"an interrupted branch stops its running tasks in tree order, not in the order they started",
         R"({"type": "Selector", "dynamic": true, "children": [
             {"type": "Sequencer", "children": [{"type": "Condition", "task": "Flag", "params": {"name": "alert", "flag": {"variable": "alert"}}},
                                                {"type": "Action", "task": "Scripted", "params": {"name": "X", "ticks": 99}}]},
             {"type": "Parallel", "policy": "FirstFailure", "children": [
                 {"type": "Sequencer", "children": [{"type": "Action", "task": "Scripted", "params": {"name": "A", "ticks": 1}},
                                                    {"type": "Action", "task": "Scripted", "params": {"name": "B", "ticks": 99}}]},
                 {"type": "Action", "task": "Scripted", "params": {"name": "C", "ticks": 99}}]}]})",
         3,
         {{3, {"alert", true}}},
         "alert? A C | alert? A~ B C~ | alert? X B! C!"},
        {"a priority selector follows bound priorities",
         R"({"type": "PrioritySelector", "priorities": [1, {"variable": "p"}], "children": [
             {"type": "Action", "task": "Scripted", "params": {"name": "A", "results": "F"}},
             {"type": "Action", "task": "Scripted", "params": {"name": "B"}}]})",
         2,
         {{2, {"p", 5.0f}}},
         "A B | B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are declared for all the cases, used or not, because the loader refuses a
        // tree that binds an undeclared variable.
        const std::string text =
            std::string(R"({"blackboard": {"alert": {"type": "bool"}, "p": {"type": "float"}}, "root": )") +
            c.root + "}";
        const engine::TreeRef tree = engine::BehaviourTreeLoader::ParseText("case", text);
        // Leaves the whole test, so the cases after a tree that does not load are not run.
        ASSERT_NE(tree, nullptr);
        // A new object and owner for each case, so that no running node or cooldown carries over
        // from the case before.
        engine::SceneObject* unit = World().CreateObject("unit");
        auto* owner = unit->AddComponent<engine::BehaviourTreeOwner>();
        ASSERT_TRUE(owner->SwitchTree(tree));
        std::string journal;
        for (int tick = 1; tick <= c.ticks; ++tick) {
            if (const auto set = c.setBeforeTick.find(tick); set != c.setBeforeTick.end())
                owner->GetBlackboard()->Set(set->second.first, set->second.second);
            // The entries of the previous tick are already in the string, so they can go.
            bt_test::Journal().clear();
            // One step is one tick. The cooldown case depends on the 0.5 seconds: A runs at 0.5,
            // is held back at 1.0 and runs again at 1.5, when its 1 second has passed.
            Runtime().Step(0.5f);
            // Added even when a tick leaves no entries, so that the parts keep their places.
            if (tick > 1) journal += " | ";
            for (std::size_t i = 0; i < bt_test::Journal().size(); ++i)
                journal += (i > 0 ? " " : "") + bt_test::Journal()[i];
        }
        // Does not stop the test, so the remaining cases still run; the trace above names the one
        // that failed.
        EXPECT_EQ(journal, c.expected);
        // Left in the world, the unit would go on ticking its tree and write into the journal of
        // the next case.
        engine::Destroy(unit);
        // A frame in which no time passes. Whatever it writes to the journal is dropped by the
        // clear before the next case's first tick.
        Runtime().Step(0.0f);
    }
}

TEST_F(CompositeNodesTest, ARandomSelectorTriesEachChildOnceBeforeFailing) {
    // The outer selector reaches "after" only when the random selector has failed, and as A, B and
    // C all fail, that happens in each tick.
    const engine::TreeRef tree = engine::BehaviourTreeLoader::ParseText("random", R"({"root":
        {"type": "Selector", "children": [
            {"type": "RandomSelector", "weights": [1, 3, 2], "children": [
                {"type": "Action", "task": "Scripted", "params": {"name": "A", "results": "F"}},
                {"type": "Action", "task": "Scripted", "params": {"name": "B", "results": "F"}},
                {"type": "Action", "task": "Scripted", "params": {"name": "C", "results": "F"}}]},
            {"type": "Action", "task": "Scripted", "params": {"name": "after"}}]}})");
    ASSERT_NE(tree, nullptr);
    auto* owner = World().CreateObject("unit")->AddComponent<engine::BehaviourTreeOwner>();
    owner->SwitchTree(tree);
    std::map<std::string, int> firsts;
    // The weights 1, 3 and 2 add up to 6, so in 60 ticks A, B and C should come first about 10, 30
    // and 20 times. That is enough for the checks at the end to fail by chance only very rarely.
    for (int i = 0; i < 60; ++i) {
        bt_test::Journal().clear();
        Runtime().Step(0.1f);
        // A copy, so that the sort below does not rearrange the shared journal.
        auto journal = bt_test::Journal();
        // The tasks end in the frame they start and leave one entry each, so a child tried twice
        // or left out changes the count. It has to stop the test, since front, back and end() - 1
        // need entries.
        ASSERT_EQ(journal.size(), 4u);
        EXPECT_EQ(journal.back(), "after");
        // Counted before the sort, which would put A first each time.
        ++firsts[journal.front()];
        // Leaves the last entry where it is and evens out only the order of the three random
        // children.
        std::sort(journal.begin(), journal.end() - 1);
        EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "C", "after"}));
    }
    // Every child comes first sometimes, the heaviest most often.
    EXPECT_GT(firsts["A"], 0);
    EXPECT_GT(firsts["B"], firsts["A"]);
}

}  // namespace
