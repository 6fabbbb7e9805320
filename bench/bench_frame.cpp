// The engine's frame over many components: the cost of the frame calls themselves.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"

namespace {

class Ticker final : public engine::Component {
  public:
    void Update() override { value += 1; }
    void FixedUpdate() override { value += 2; }
    void LateUpdate() override { value -= 1; }
    long value = 0;
};

// A whole frame (start pass, one physics step, Update, LateUpdate, sweep) over N components.
void BM_FrameOverComponents(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        runtime.GetWorld().CreateObject("t")->AddComponent<Ticker>();
    runtime.Step(0.02f);
    for (auto _ : state)
        runtime.Step(0.02f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOverComponents)->Arg(1000)->Arg(10000);

// Components that take no frame call, as most of a game's do (colliders, bodies, renderers, data),
// with one in ten ticking: the frame calls only the ticking ones.
class Idle final : public engine::Component {
  public:
    long value = 0;
};

void BM_FrameOverMostlyIdleComponents(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* o = runtime.GetWorld().CreateObject("t");
        if (i % 10 == 0) {
            o->AddComponent<Ticker>();
        } else {
            o->AddComponent<Idle>();
        }
    }
    runtime.Step(0.02f);
    for (auto _ : state)
        runtime.Step(0.02f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOverMostlyIdleComponents)->Arg(10000);

// Making and destroying objects within frames.
void BM_CreateDestroy(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            engine::SceneObject* o = runtime.GetWorld().CreateObject("t");
            o->AddComponent<Ticker>();
            engine::Destroy(o);
        }
        runtime.Step(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateDestroy);

}  // namespace
