// A headless wave cycle of the first level, from the game's own start-up (the home screen's new
// game into the first store): the store's exit portal starts a wave, a scripted hero fights it
// (every monster that comes within its reach falls), the hero walks into the store portal of the
// cleared wave, arrives in the store and walks into its exit portal, which starts the next wave.
// One iteration is one such cycle; the counter realtime_factor is the simulated seconds per real
// (wall-clock) second, cpu_realtime_factor the same per second of the process's processor time.
// The program exits with 1 when a cycle does not complete.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>

#include <glm/geometric.hpp>

#include "account/client/NetworkManager.h"
#include "app/GameScene.h"
#include "bench/support/ContentRun.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "framework/status/RGameManager.h"
#include "hero/player/RPlayer.h"
#include "items/stores/StoreIn.h"
#include "screens/home/UIHome.h"
#include "units/events/GameEventManager.h"
#include "units/manager/RUnitManager.h"

namespace {

using Ruvan::GameStatusEnum;
using M = Ruvan::RUnitManager;
constexpr float kDt = 1.0f / 60.0f;
// How near a monster comes before the scripted hero fells it, and how fast the hero walks.
constexpr float kReach = 10.0f;
constexpr float kWalk = 6.0f * kDt;

class Cycle {
  public:
    explicit Cycle(bench_support::ContentRun& run) : run_(run) {}

    float simulated = 0.0f;

    void Frame() {
        run_.Runtime().Step(kDt);
        simulated += kDt;
        const Ruvan::RPlayer* hero = Ruvan::RPlayer::Instance();
        if (hero == nullptr) return;
        const engine::Vector3 at = hero->GetTransform().GetPosition();
        for (const auto& enemy : M::EnemyList())
            if (enemy != nullptr && !enemy->unitState.isDead &&
                glm::distance(enemy->GetObject().GetTransform().GetPosition(), at) < kReach)
                enemy->SetHP(0);
    }
    bool Until(const std::function<bool()>& done, float seconds) {
        for (float t = 0.0f; t < seconds; t += kDt) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Walks into the portal to `room` (any portal for None) and stands there until it passes.
    bool WalkInto(M::MapPrefabEnum room, GameStatusEnum arrival) {
        engine::SceneObject* portal = nullptr;
        for (const auto& ref : M::_portals()) {
            const auto* entry = ref->GetComponent<Ruvan::StoreIn>();
            if (room == M::MapPrefabEnum::None || (entry != nullptr && entry->roomType == room))
                portal = ref.Get();
        }
        if (portal == nullptr || Ruvan::RPlayer::Instance() == nullptr) return false;
        const engine::Vector3 target = portal->GetTransform().GetPosition();
        return Until(
            [&] {
                if (Ruvan::RGameManager::GetCurrStatus() == arrival) return true;
                engine::Transform& hero = Ruvan::RPlayer::Instance()->GetTransform();
                const engine::Vector3 to = target - hero.GetPosition();
                const float length = glm::length(to);
                if (length > 0.01f)
                    hero.SetPosition(hero.GetPosition() + to / length * std::min(kWalk, length));
                return false;
            },
            10.0f);
    }
    // From the store: the next wave, fought and cleared, and the way back into the store. Null
    // when the cycle completed, else the step where it stopped.
    const char* Run() {
        if (!Until([] { return M::IsPortalOpen(); }, 3.0f)) return "the store's exit portal did not open";
        if (!WalkInto(M::MapPrefabEnum::None, GameStatusEnum::Gaming))
            return "the store's exit portal did not start the wave";
        if (!Until([] { return M::IsPortalOpen(); }, 120.0f)) return "the wave was not cleared";
        Until([] { return false; }, 0.6f);
        if (M::ThisWaveNum() >= M::NumWavesInLevel()) return "the wave was the level's last";
        if (!WalkInto(M::MapPrefabEnum::NorStoreMap, GameStatusEnum::Store))
            return "the store portal did not lead into the store";
        return nullptr;
    }

  private:
    bench_support::ContentRun& run_;
};

// A failed cycle fails the whole program, not only its row: a number without a cycle behind it
// would read as a result.
bool& AnyCycleFailed() {
    static bool failed = false;
    return failed;
}

void Fail(benchmark::State& state, const char* what) {
    std::fprintf(stderr, "BM_WaveCycle: %s\n", what);
    AnyCycleFailed() = true;
    state.SkipWithError(what);
}

// The player's way from the game's own start-up into the first store: the home screen's consent
// agreed and its new-game button pressed. The bench has no account service: the client is off, as
// in a build without one, so the gate passes on consent alone. The first-run guides are marked
// seen (a returning player), so no guide pauses the cycle.
bool StartNewGame(Cycle& cycle) {
    if (!cycle.Until([] { return Ruvan::UIHome::Instance() != nullptr; }, 5.0f)) return false;
    cycle.Until([] { return false; }, 0.1f);  // the home screen's start
    Ruvan::UIHome* home = Ruvan::UIHome::Instance();
    Ruvan::GameEventManager* events = Ruvan::GameEventManager::Instance();
    if (home == nullptr || events == nullptr) return false;
    for (std::int32_t id = Ruvan::GameEventManager::TutorialJoystick;
         id <= Ruvan::GameEventManager::TutorialSetupEquipments; ++id)
        events->SetDone(id);
    if (Ruvan::NetworkManager* network = Ruvan::NetworkManager::Instance(); network != nullptr)
        network->StopNetwork();
    engine::Transform* agree = home->GetObject().GetTransform().Find(Ruvan::UIHome::kAgreeButton);
    if (agree == nullptr || agree->GetObject().GetComponent<engine::Button>() == nullptr ||
        home->buttonStartNew.Get() == nullptr)
        return false;
    agree->GetObject().GetComponent<engine::Button>()->OnClick().Invoke();
    home->buttonStartNew->OnClick().Invoke();
    return home->HasEntered();
}

void BM_WaveCycle(benchmark::State& state) {
    float simulated = 0.0f;
    double real = 0.0;
    double cpu = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new game for each cycle: the first level's waves stay the same load.
        bench_support::ContentRun run("stonetower-bench-run");
        if (!run.Ready()) {
            Fail(state, "content not built");
            return;
        }
        engine::Preferences::Open();
        engine::Random::Seed(2024);
        app::RegisterGameScene(run.Runtime());
        Cycle cycle(run);
        if (!StartNewGame(cycle)) {
            Fail(state, "the home screen's new game did not start");
            return;
        }
        if (!cycle.Until([] { return Ruvan::RGameManager::GetCurrStatus() == GameStatusEnum::Store; },
                         10.0f)) {
            Fail(state, "the first store was not reached");
            return;
        }
        cycle.simulated = 0.0f;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        const char* failure = cycle.Run();
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        simulated += cycle.simulated;
        state.PauseTiming();
        if (failure != nullptr) {
            Fail(state, failure);
            return;
        }
        engine::Preferences::Close();
        state.ResumeTiming();
    }
    state.counters["realtime_factor"] = real > 0.0 ? simulated / real : 0.0;
    // The same on the process's own processor time, which a busy machine does not stretch.
    state.counters["cpu_realtime_factor"] = cpu > 0.0 ? simulated / cpu : 0.0;
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WaveCycle)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return AnyCycleFailed() ? 1 : 0;
}
