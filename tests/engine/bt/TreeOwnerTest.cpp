/*
 * Drives a behaviour tree owner through whole runtime steps to check starting, stopping,
 * switching, interrupting and blackboard binding. A test parses a tree from JSON text, hands it to
 * the owner with SwitchTree, steps the runtime by 0.1 s and checks the shared journal or the
 * tasks' own counters. Several tasks defined here reach other components through their agent, even
 * the owner that is running them. The tree to switch to and the clips are passed in
 * namespace-level variables, which a test must set before it steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/bt/BehaviourTreeLoader.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/bt/TestTasks.h"
#include "tests/support/EngineFixture.h"

namespace {

using Journal = std::vector<std::string>;

// What a unit carries that tasks look at.
class Life : public engine::Component {
  public:
    bool dead = false;
};
class Weapon : public engine::Component {};

// True while the unit lives; when it is dead, stops the tree through the owner and fails.
class CheckAlive : public engine::ConditionTask {
  protected:
    bool OnCheck() override {
        bt_test::Journal().push_back("alive?");
        // The unit needs a Life before the tree first ticks.
        if (!GetAgentComponent<Life>()->dead) return true;
        // The tree is stopped while this check is still being called from its tick. The false
        // returned afterwards must not send the Selector on to its next child.
        GetAgentComponent<engine::BehaviourTreeOwner>()->StopTree();
        return false;
    }
};

class NeedsWeapon : public engine::ActionTask {
  public:
    // An empty string accepts the agent. Other text is the reason that SwitchTree logs when it
    // refuses the tree.
    std::string CheckAgent() const override {
        return GetAgentComponent<Weapon>() == nullptr ? "the unit holds no weapon" : "";
    }
};

class Broken : public engine::ActionTask {
  protected:
    // Non-empty text means that initialisation failed, so the task fails whenever the tree reaches
    // it.
    std::string OnInit() override { return "no weapon"; }
};

// Switches its owner to `next` and fails (nothing after it may run in the tick).
engine::TreeRef next;
class Switcher : public engine::ActionTask {
  protected:
    void OnExecute() override {
        bt_test::Journal().push_back("switch");
        // The switch comes before EndAction, so this run ends when the owner already has another
        // tree.
        GetAgentComponent<engine::BehaviourTreeOwner>()->SwitchTree(next);
        EndAction(false);
    }
};

// A clip task: plays the attack clip from its start and succeeds when it ends, from the clip's
// end callback, which also returns to idle. Keeps every run's ender.
engine::ClipRef attackClip;
engine::ClipRef idleClip;
class ClipAttack : public engine::ActionTask {
  public:
    // One ender per run, in order, so a test can call an old run's ender while a later run is
    // active.
    std::vector<std::function<void(bool)>> enders;

  protected:
    void OnExecute() override {
        auto* player = GetAgentComponent<engine::AnimationPlayer>();
        engine::AnimationState* state = player->Play(attackClip, 0.1f, engine::FadeMode::FromStart);
        enders.push_back(RunEnder());
        // The ender is captured by value and stays tied to this run. If the run was interrupted,
        // the callback still returns to idle and its end call has no effect.
        state->SetOnEnd([state, player, end = RunEnder()] {
            state->ClearEvents();
            player->Play(idleClip, 0.1f);
            end(true);
        });
    }
    // Touches neither the clip nor its callback, so an interrupted attack plays to its end.
    void OnStop(bool interrupted) override {
        bt_test::Journal().push_back(interrupted ? "attack!" : "attack done");
    }
};

class TreeOwnerTest : public testing_support::EngineFixture {
  protected:
    // The tasks must be registered before a tree that names them is parsed. The journal is static
    // and outlives each test, so it is emptied here.
    TreeOwnerTest() {
        bt_test::RegisterTestTasks();
        engine::TaskRegistry::Register<CheckAlive>("CheckAlive");
        engine::TaskRegistry::Register<NeedsWeapon>("NeedsWeapon");
        engine::TaskRegistry::Register<Broken>("Broken");
        engine::TaskRegistry::Register<Switcher>("Switcher");
        engine::TaskRegistry::Register<ClipAttack>("ClipAttack");
        bt_test::Journal().clear();
        unit_ = World().CreateObject("unit");
        owner_ = unit_->AddComponent<engine::BehaviourTreeOwner>();
    }
    // The variable outlives the fixture and would otherwise keep the last tree alive into later
    // tests.
    ~TreeOwnerTest() override { next.reset(); }

    // Puts a root node and an optional blackboard into one JSON object: root R alone becomes
    // {"blackboard": {}, "root": R}. A failed parse is recorded as a test failure, but the null is
    // still returned.
    static engine::TreeRef Tree(const char* name, const std::string& root,
                                const std::string& blackboard = "{}") {
        const engine::TreeRef tree = engine::BehaviourTreeLoader::ParseText(
            name, R"({"blackboard": )" + blackboard + R"(, "root": )" + root + "}");
        EXPECT_NE(tree, nullptr) << root;
        return tree;
    }
    template <typename T>
    T& TaskAt(std::size_t index) const {
        // The index counts the tasks of the owner's current tree, not its nodes. The cast to a
        // reference throws std::bad_cast if the task has another type. The result belongs to that
        // tree instance, not to the shared asset.
        return dynamic_cast<T&>(*owner_->GetTree()->Tasks()[index].task);
    }
    // Empties the journal as it returns it, so each comparison covers just what happened since the
    // last one.
    Journal TakeJournal() { return std::exchange(bt_test::Journal(), {}); }

    engine::SceneObject* unit_;
    engine::BehaviourTreeOwner* owner_;
};

TEST_F(TreeOwnerTest, TasksAreInitialisedOncePerAgentBeforeTheirFirstRun) {
    const engine::TreeRef tree = Tree("t", R"({"type": "Action", "task": "Scripted"})");
    // Two owners share one parsed tree, yet each must get its own task objects.
    auto* other = World().CreateObject("other")->AddComponent<engine::BehaviourTreeOwner>();
    ASSERT_TRUE(owner_->SwitchTree(tree));
    ASSERT_TRUE(other->SwitchTree(tree));
    auto& mine = TaskAt<bt_test::ScriptedAction>(0);
    // Switching alone does not initialise a task; that waits for the first run.
    EXPECT_EQ(mine.inits, 0);
    // With ticks 0 a run ends in its start step and the tree begins again on the next tick, so
    // three steps give three runs but one initialisation.
    Runtime().RunFor(0.3, 0.1f);
    EXPECT_EQ(mine.inits, 1);
    EXPECT_EQ(mine.runs, 3);
    EXPECT_EQ(dynamic_cast<bt_test::ScriptedAction&>(*other->GetTree()->Tasks()[0].task).inits, 1);
    EXPECT_NE(&mine, other->GetTree()->Tasks()[0].task);
}

TEST_F(TreeOwnerTest, ANewLifeResetsTheTasksOfEveryKeptTreeWithoutInitialisingThemAgain) {
    const engine::TreeRef first = Tree("first", R"({"type": "Action", "task": "Scripted"})");
    const engine::TreeRef second = Tree("second", R"({"type": "Action", "task": "Scripted"})");
    ASSERT_TRUE(owner_->SwitchTree(first));
    // Still usable after the switch below, because the owner keeps the first tree's instance.
    auto& kept = TaskAt<bt_test::ScriptedAction>(0);
    Runtime().RunFor(0.2, 0.1f);
    ASSERT_TRUE(owner_->SwitchTree(second));
    auto& current = TaskAt<bt_test::ScriptedAction>(0);
    // Reaches the kept tree as well as the current one. The current tree has not ticked yet, so
    // its tasks are reset before they are initialised.
    owner_->ResetTasks();
    EXPECT_EQ(kept.resets, 1);
    EXPECT_EQ(current.resets, 1);
    EXPECT_EQ(kept.inits, 1);
    Runtime().RunFor(0.2, 0.1f);
    EXPECT_EQ(current.inits, 1);
    EXPECT_EQ(current.resets, 1) << "never at a run";
}

TEST_F(TreeOwnerTest, AnInitialisationErrorIsLoggedOnceAndTheTaskFails) {
    // Broken fails on each tick and the Selector moves on to B, so three ticks give three B
    // entries but a single logged error.
    owner_->SwitchTree(Tree("t", R"({"type": "Selector", "children": [{"type": "Action", "task": "Broken"},
                                     {"type": "Action", "task": "Scripted", "params": {"name": "B"}}]})"));
    Runtime().RunFor(0.3, 0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"B", "B", "B"}));
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log_.Contains("Task Broken on \"unit\" could not be initialised: no weapon"));
}

TEST_F(TreeOwnerTest, ATreeWithATaskTheUnitCannotRunIsRefused) {
    const engine::TreeRef tree = Tree("Guard", R"({"type": "Sequencer", "children": [
        {"type": "Action", "task": "Scripted"}, {"type": "Action", "task": "NeedsWeapon"}]})");
    // The whole tree is refused before anything runs: the first child could have started, but the
    // step below leaves the journal empty.
    EXPECT_FALSE(owner_->SwitchTree(tree));
    EXPECT_FALSE(owner_->IsTreeRunning());
    EXPECT_TRUE(log_.Contains(
        engine::LogLevel::Error,
        R"(Tree "Guard" refused for "unit": node "root/1" (NeedsWeapon): the unit holds no weapon)"));
    Runtime().Step(0.1f);
    EXPECT_TRUE(TakeJournal().empty());

    // The agent check is made again on each switch, so the same tree is accepted once the
    // component is there.
    unit_->AddComponent<Weapon>();
    EXPECT_TRUE(owner_->SwitchTree(tree));
    Runtime().Step(0.1f);
    EXPECT_EQ(TakeJournal(), Journal{"A"});
}

TEST_F(TreeOwnerTest, AnInterruptedClipTaskLeavesItsClipPlayingAndItsLateEndDoesNothing) {
    attackClip = std::make_shared<engine::AnimationClip>("attack", 0.5f, false);
    idleClip = std::make_shared<engine::AnimationClip>("idle", 1.0f, true);
    auto* player = unit_->AddComponent<engine::AnimationPlayer>();
    owner_->SwitchTree(Tree("t",
                            R"({"type": "Selector", "dynamic": true, "children": [
        {"type": "Guard", "dynamic": true, "condition": {"task": "Flag", "params": {"name": "danger", "flag": {"variable": "danger"}}},
         "child": {"type": "Action", "task": "Scripted", "params": {"name": "flee", "ticks": 999}}},
        {"type": "Action", "task": "ClipAttack"}]})",
                            R"({"danger": {"type": "bool"}})"));
    Runtime().Step(0.1f);
    // Tasks are counted in the order of the JSON, conditions included: danger is 0, flee is 1 and
    // the attack is 2.
    auto& attack = TaskAt<ClipAttack>(2);
    EXPECT_TRUE(attack.IsRunning());
    EXPECT_TRUE(player->IsPlaying(attackClip));

    // A higher branch takes over: the clip task is interrupted, its clip plays on.
    owner_->GetBlackboard()->Set("danger", true);
    Runtime().Step(0.1f);
    // The first "danger?" comes from the step before, when the flag was still false. In the second
    // step flee starts first, and only then is the attack interrupted.
    EXPECT_EQ(TakeJournal(), (Journal{"danger?", "danger?", "flee", "attack!"}));
    EXPECT_FALSE(attack.IsRunning());
    EXPECT_TRUE(player->IsPlaying(attackClip));

    // The clip ends: its callback still returns to idle, and its end call changes nothing.
    Runtime().RunFor(0.5, 0.1f);
    EXPECT_TRUE(player->IsPlaying(idleClip));
    EXPECT_FALSE(attack.IsRunning());
    Journal journal = TakeJournal();
    // The late end call must not disturb flee, which is the running branch by now.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "flee!"), 0);

    // Once the danger is over the task runs again; the first run's ender cannot end the second run.
    owner_->GetBlackboard()->Set("danger", false);
    Runtime().Step(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"danger?", "flee!"}));
    ASSERT_TRUE(attack.IsRunning());
    ASSERT_EQ(attack.enders.size(), 2u);
    // This ender belongs to the interrupted run, so calling it must leave the second run going.
    attack.enders[0](true);
    EXPECT_TRUE(attack.IsRunning());
    Runtime().RunFor(0.5, 0.1f);
    // The second run ends through its own clip callback. The first never adds an "attack done", as
    // it was journalled as "attack!".
    EXPECT_EQ(std::count(bt_test::Journal().begin(), bt_test::Journal().end(), "attack done"), 1);
}

TEST_F(TreeOwnerTest, ATreeStoppedWhenItsUnitDiesTicksNoMore) {
    auto* life = unit_->AddComponent<Life>();
    const engine::TreeRef tree = Tree("t", R"({"type": "Selector", "children": [
        {"type": "Sequencer", "dynamic": true, "children": [{"type": "Condition", "task": "CheckAlive"},
             {"type": "Action", "task": "Scripted", "params": {"name": "A", "ticks": 99}}]},
        {"type": "Action", "task": "Scripted", "params": {"name": "B"}}]})");
    owner_->SwitchTree(tree);
    Runtime().RunFor(0.2, 0.1f);
    // The dynamic Sequencer tests its condition again while A is still running, so the second tick
    // reads "alive?" and then "A~".
    EXPECT_EQ(TakeJournal(), (Journal{"alive?", "A", "alive?", "A~"}));

    // The death test stops the tree in the middle of a tick: the running task is interrupted and
    // the rest of the tick (B) does not run; nor does any later tick.
    life->dead = true;
    Runtime().Step(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"alive?", "A!"}));
    EXPECT_FALSE(owner_->IsTreeRunning());
    Runtime().RunFor(0.5, 0.1f);
    EXPECT_TRUE(TakeJournal().empty());

    // Started again, it runs from the beginning.
    life->dead = false;
    // The owner still holds the stopped tree, so no new SwitchTree is needed.
    owner_->StartTree();
    Runtime().Step(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"alive?", "A"}));

    // Stopped from outside (the unit's own death): the same.
    owner_->StopTree();
    // Outside a tick the interruption is immediate: "A!" is there without another step.
    EXPECT_EQ(TakeJournal(), Journal{"A!"});
    Runtime().RunFor(0.3, 0.1f);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(TreeOwnerTest, SwitchingTreesFromATaskCutsTheTickShortAndKeepsEachInstance) {
    const engine::TreeRef first = Tree("first", R"({"type": "Sequencer", "children": [
        {"type": "Action", "task": "Scripted", "params": {"name": "A"}}, {"type": "Action", "task": "Switcher"},
        {"type": "Action", "task": "Scripted", "params": {"name": "never"}}]})");
    const engine::TreeRef second =
        Tree("second", R"({"type": "Action", "task": "Scripted", "params": {"name": "B"}})");
    next = second;
    owner_->SwitchTree(first);
    // Kept to compare identity later; the owner holds on to this instance while the other tree
    // runs.
    engine::BehaviourTree* firstInstance = owner_->GetTree();
    Runtime().Step(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"A", "switch"}));
    // The new tree is current as soon as the tick is over, but its first task waits for the next
    // step.
    EXPECT_EQ(&owner_->GetTree()->GetAsset(), second.get());
    Runtime().Step(0.1f);
    EXPECT_EQ(TakeJournal(), Journal{"B"});

    // Switching back finds the instance made before: its tasks were initialised already.
    owner_->SwitchTree(first);
    EXPECT_EQ(owner_->GetTree(), firstInstance);
    // Still one after coming back. A fresh instance would show 0 here, as it would not have run
    // yet.
    EXPECT_EQ(TaskAt<bt_test::ScriptedAction>(0).inits, 1);
    // Switching to the running tree changes nothing.
    Runtime().Step(0.1f);  // A, then the switch to `second`
    TakeJournal();
    EXPECT_TRUE(owner_->SwitchTree(second));
    Runtime().Step(0.1f);
    EXPECT_EQ(TakeJournal(), Journal{"B"});
}

TEST_F(TreeOwnerTest, DeactivatingTheUnitStopsItsTreeUntilItIsStartedAgain) {
    owner_->SwitchTree(
        Tree("t", R"({"type": "Action", "task": "Scripted", "params": {"name": "A", "ticks": 99}})"));
    Runtime().Step(0.1f);
    unit_->SetActive(false);
    // Deactivating interrupts the running task at once, with no step in between.
    EXPECT_EQ(TakeJournal(), (Journal{"A", "A!"}));
    // Activating the unit again does not restart the tree; that takes StartTree.
    unit_->SetActive(true);
    Runtime().RunFor(0.3, 0.1f);
    EXPECT_TRUE(TakeJournal().empty());
    owner_->StartTree();
    Runtime().Step(0.1f);
    EXPECT_EQ(TakeJournal(), Journal{"A"});
}

TEST_F(TreeOwnerTest, BoundParametersReadTheBlackboardsCurrentValue) {
    // The label below shows checkType 2 as "<". With limit 10 the test 8 < 10 holds and "low"
    // runs. With limit 5 it fails, the inner Sequencer fails with it, and the Selector runs
    // "high". The comparison itself writes nothing to the journal.
    owner_->SwitchTree(Tree("t", R"({"type": "Selector", "children": [
        {"type": "Sequencer", "children": [
            {"type": "Condition", "task": "Compare", "params": {"measured": 8, "checkType": 2, "value": {"variable": "limit"}}},
            {"type": "Action", "task": "Scripted", "params": {"name": "low"}}]},
        {"type": "Action", "task": "Scripted", "params": {"name": "high"}}]})",
                            R"({"limit": {"type": "float", "value": 10}})"));
    // A bound value prints as its variable's name, not as the number it holds.
    EXPECT_EQ(TaskAt<bt_test::CompareCondition>(0).GetLabel(), "HP < $limit");
    Runtime().Step(0.1f);
    EXPECT_TRUE(owner_->GetBlackboard()->Set("limit", 5.0f));
    Runtime().Step(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"low", "high"}));

    // Set does not convert: an int is refused for a float variable, as is a name the blackboard
    // lacks. Both calls only warn, and limit stays at 5.
    EXPECT_FALSE(owner_->GetBlackboard()->Set("limit", 3));
    EXPECT_FALSE(owner_->GetBlackboard()->Set("limt", 3.0f));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, R"(Blackboard variable "limit" is float, not int)"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, R"(Blackboard has no variable "limt")"));
    EXPECT_EQ(owner_->GetBlackboard()->Get<float>("limit"), 5.0f);

    // A constant prints as its value.
    bt_test::CompareCondition constant;
    constant.checkType = engine::CompareMethod::GreaterOrEqualTo;
    EXPECT_EQ(constant.GetLabel(), "HP >= 10");
}

}  // namespace
