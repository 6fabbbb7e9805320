// The object pool against plain copies: spawning and despawning an instance of a template whose
// copy costs what a small unit's does (a few objects, components with fields), against making and
// destroying a copy each time.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "framework/pool/RSpawnPool.h"

namespace {

// Three plain values and a reference, so copying the part covers both kinds of field.
class BenchPart : public engine::Component {
  public:
    float speed = 0.0f;
    int count = 0;
    engine::Vector3 offset{0.0f};
    engine::Ref<engine::Transform> target;
};

// These strings are the keys MakeTemplate writes into its JSON, so a field renamed here has to be
// renamed there too.
STONETOWER_COMPONENT(BenchPart, c) {
    c.Field("speed", &BenchPart::speed)
        .Field("count", &BenchPart::count)
        .Field("offset", &BenchPart::offset)
        .Field("target", &BenchPart::target);
}

// Describes four objects: the root with two parts, body with one, hand (under body) with one, and
// shadow with none.
std::shared_ptr<engine::ObjectTemplate> MakeTemplate() {
    // One description serves all four parts, so each names the same target path, the hand object
    // nested under body.
    nlohmann::json part = {{"component", "BenchPart"},
                           {"speed", 2.5},
                           {"count", 3},
                           {"offset", {0, 1, 0}},
                           {"target", "body/hand"}};
    nlohmann::json description = {{"components", {part, part}},
                                  {"children",
                                   {{{"name", "body"},
                                     {"components", {part}},
                                     {"children", {{{"name", "hand"}, {"components", {part}}}}}},
                                    {{"name", "shadow"}}}}};
    return engine::ObjectTemplate::FromJson(description, "Unit", "bench");
}

void SpawnAndDespawn(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    const auto tpl = MakeTemplate();
    // The pool is reached through static calls and outlives this function, which the library may
    // run several times while settling the iteration count.
    Ruvan::RSpawnPool::Clean();
    for (auto _ : state) {
        engine::SceneObject* instance =
            Ruvan::RSpawnPool::Spawn(&tpl->Root(), nullptr, true, engine::Vector3(1, 0, 2));
        benchmark::DoNotOptimize(instance);
        Ruvan::RSpawnPool::Despawn(instance);
    }
    // Comes before the closing brace, while the template and the runtime still exist.
    Ruvan::RSpawnPool::Clean();
}
BENCHMARK(SpawnAndDespawn);

void InstantiateAndDestroy(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    const auto tpl = MakeTemplate();
    for (auto _ : state) {
        engine::SceneObject* instance = engine::Instantiate(tpl->Root());
        // Matches the position that SpawnAndDespawn hands to Spawn, so both benchmarks place their
        // instance.
        instance->GetTransform().SetPosition(engine::Vector3(1, 0, 2));
        benchmark::DoNotOptimize(instance);
        runtime.GetWorld().Destroy(instance);
        // No frame is stepped in this loop, so the sweep is called directly and its cost counts in
        // each iteration.
        runtime.GetWorld().Sweep();
    }
}
BENCHMARK(InstantiateAndDestroy);

}  // namespace
