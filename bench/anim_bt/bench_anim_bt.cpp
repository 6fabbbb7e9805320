/*
 * Measures the cost of an engine frame with 100 and 1000 units, once for animation players and
 * once for behaviour trees. Both benchmarks build their world before the timed loop and then
 * advance the runtime by 1/60 s per iteration. Items processed are iterations times units, so the
 * reported rate is unit frames per second. Walker receives the clip events of the first benchmark,
 * while Check and Work are the tasks of the trees in the second.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipOperations.h"
#include "engine/bt/BehaviourTreeLoader.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"

namespace {

// A minimal event receiver: its step does almost no work, so the time measured is that of the
// animation and the event calls.
class Walker final : public engine::Component {
  public:
    void Step() { ++steps; }
    long steps = 0;
};

// Frames of N units, each walking on a looping clip with two events and cross-fading to idle and
// back every half second.
void BM_AnimationFrames(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    // Ties the event name used in the walk clip to Walker::Step, so the name has to match the one
    // in the clip's events.
    engine::ClipOperations::Register<Walker>("Step", &Walker::Step);
    const auto walk = std::make_shared<engine::AnimationClip>(
        "walk", 0.8f, true, std::vector<engine::ClipEvent>{{0.2f, "Step", {}}, {0.6f, "Step", {}}});
    const auto idle = std::make_shared<engine::AnimationClip>("idle", 1.0f, true);
    std::vector<engine::AnimationPlayer*> players;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* unit = runtime.GetWorld().CreateObject("unit");
        unit->AddComponent<Walker>();
        players.push_back(unit->AddComponent<engine::AnimationPlayer>());
        players.back()->Play(walk);
    }
    int frame = 0;
    for (auto _ : state) {
        // Counting starts at 1 and the units start out walking, so frame 30 gives 30 / 30 = 1,
        // odd, and fades to idle; frame 60 gives 2 and fades back to walk.
        if (++frame % 30 == 0)
            for (engine::AnimationPlayer* p : players)
                p->Play((frame / 30) % 2 == 0 ? walk : idle, 0.2f);
        runtime.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimationFrames)->Arg(100)->Arg(1000);

// A condition that passes on a fixed share of its calls, which makes the tree's branching
// repeatable without random numbers.
class Check final : public engine::ConditionTask {
  public:
    int every = 2;

  protected:
    // The count rises before the test, so with 7 the first six calls fail and the seventh passes.
    // A value of 0 would divide by zero.
    bool OnCheck() override { return ++calls_ % every == 0; }

  private:
    int calls_ = 0;
};

// An action of adjustable length that does nothing but count down its updates.
class Work final : public engine::ActionTask {
  public:
    int ticks = 0;

  protected:
    void OnExecute() override {
        left_ = ticks;
        // With 0 ticks the action ends inside its own start and needs no update; with 20 it ends
        // on the twentieth update.
        if (left_ == 0) EndAction(true);
    }
    void OnUpdate() override {
        if (--left_ <= 0) EndAction(true);
    }

  private:
    int left_ = 0;
};

// Frames of N units running a monster-sized tree: a dynamic selector over two guarded branches
// (one running for a while) and a one-tick fallback.
void BM_TreeFrames(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    // The tree text refers to the tasks and their parameters by these names, so they are
    // registered before it is parsed.
    engine::TaskRegistry::Register<Check>("Check").Param("every", &Check::every);
    engine::TaskRegistry::Register<Work>("Work").Param("ticks", &Work::ticks);
    // The first branch passes its check on every seventh call and then works for 20 updates. The
    // second passes on every third and runs two actions that end at once, and the last child has
    // no condition, so the selector has something to fall back on.
    const engine::TreeRef tree = engine::BehaviourTreeLoader::ParseText("Monster", R"({"root":
        {"type": "Selector", "dynamic": true, "children": [
            {"type": "Sequencer", "children": [{"type": "Condition", "task": "Check", "params": {"every": 7}},
                                               {"type": "Action", "task": "Work", "params": {"ticks": 20}}]},
            {"type": "Sequencer", "children": [{"type": "Condition", "task": "Check", "params": {"every": 3}},
                                               {"type": "Action", "task": "Work"}, {"type": "Action", "task": "Work"}]},
            {"type": "Action", "task": "Work"}]}})");
    const auto count = static_cast<int>(state.range(0));
    // The tree is parsed once and handed to each owner, which keeps parsing out of the setup of
    // the single units.
    for (int i = 0; i < count; ++i)
        runtime.GetWorld().CreateObject("unit")->AddComponent<engine::BehaviourTreeOwner>()->SwitchTree(tree);
    for (auto _ : state)
        runtime.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TreeFrames)->Arg(100)->Arg(1000);

}  // namespace
