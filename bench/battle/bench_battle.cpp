// One battle frame of the game's own classes, headless: E enemies (Kuchi, made by the unit manager)
// driven by their standard behaviour tree (marching on the stone tower, noticing the hero and the
// tower in sight, pursuing, attacking), stepped by the unit manager as in a run; the engine's frame
// with its physics step, tree ticks and clips; the hit-object manager's step over H live hit
// objects of mixed shapes and move types (straight, homing, spinning, lobbed, falling, boxes,
// lingering areas, swings and a few beams) casting against them; and the hit objects that ended
// replaced by new ones, so that H stay live. BM_BattleFrame/E/H.
//
// A walker that reaches the tower's side of the arena starts again at a random point beyond it, so
// the load stays one of marching, searching and fighting monsters rather than a heap at the tower.
// The counter sweep_allocs is the number of allocations made inside the hit-object step per frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/support/ContentRun.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "framework/data/RDataSaver.h"
#include "hero/beam/BeamController.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "npcs/tower/StoneTower.h"
#include "units/arena/MapBoundary.h"
#include "units/manager/RUnitManager.h"
#include "units/unit/RUnit.h"

namespace {

// Allocations while counting is on.
bool counting = false;
long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using engine::Vector3;
using Ruvan::MapBoundary;
using Ruvan::RHitObject;
using Manager = Ruvan::RUnitManager;
using HitManager = Ruvan::RHitObjectManager;
using Clan = Manager::ClanTypeEnum;
using Shape = HitManager::ColliderTypeEnum;
using Move = HitManager::MoveTypeEnum;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kKuchi = 200;
constexpr int kStraw = 10002;
constexpr int kWarmUpFrames = 240;
// Walkers that come this near the tower start their march again.
constexpr float kRestartZ = 12.0f;

// One kind of hit object of the mix and its share of the live ones, in percent.
struct Kind {
    std::int32_t type;
    Shape shape;
    Move move;
    float radius;
    float speed;
    float duration;
    float attackSpeed;
    int targetCount;
    int share;
    const char* prefab = "MagicBall";
};

const Kind kKinds[] = {
    {9001, Shape::Sphere, Move::Linear, 0.25f, 12.0f, 1.5f, 0.0f, 1, 28},
    {9002, Shape::Sphere, Move::Tracking, 0.25f, 9.0f, 2.0f, 0.0f, 1, 15},
    {9003, Shape::Sphere, Move::Linear_Spin, 0.3f, 6.0f, 2.0f, 0.0f, 0, 10},
    {9004, Shape::Sphere, Move::Projectile, 0.4f, 8.0f, 3.0f, 0.0f, 0, 10},
    {9005, Shape::Sphere, Move::Fixed, 1.5f, 0.0f, 3.0f, 0.5f, 0, 10},
    {9006, Shape::Sector, Move::Melee, 1.8f, 1.0f, 0.2f, 0.0f, 0, 5, "MeleeSwing"},
    {9007, Shape::Cube, Move::Linear, 0.3f, 10.0f, 1.5f, 0.0f, 1, 10},
    {9008, Shape::Sphere, Move::Linear_Falling, 0.25f, 10.0f, 1.0f, 0.0f, 1, 10},
    {9009, Shape::Beam, Move::Fixed, 0.0f, 6.0f, 1.0f, 0.25f, 0, 2, "DroneBeam"},
};

Vector3 ArenaPoint(float height) {
    return {engine::Random::Range(MapBoundary::MinX, MapBoundary::MaxX), height,
            engine::Random::Range(MapBoundary::MinZ, MapBoundary::MaxZ)};
}

Vector3 Heading() {
    const float a = engine::Random::Range(0.0f, 6.2831853f);
    return {std::sin(a), 0.0f, std::cos(a)};
}

class Battle {
  public:
    Battle(int enemies, int hitObjects) : live_(hitObjects) {
        if (!run_.Ready()) return;
        AddRows();
        HitManager::Initialize();
        engine::Random::Seed(19);

        Ruvan::RUnit* tower = Manager::CreateStoneTower();
        Ruvan::RUnit* player = Manager::CreatePlayer();
        if (tower == nullptr || player == nullptr) return;
        // The monsters' shots and bites land on the hero and the tower: neither falls, or the lose
        // screen would stop the hit objects' step for the rest of the run.
        for (Ruvan::RUnit* kept : {tower, player}) {
            kept->SetMaxHP(1e9f);
            kept->SetHP(1e9f);
        }
        for (int i = 0; i < enemies; ++i) {
            engine::SceneObject* made = Manager::CreateNPC(Clan::Enemy, kKuchi, MarchStart());
            if (made == nullptr) return;
            Ruvan::RUnit* walker = made->GetComponent<Ruvan::RUnit>();
            // The shots hurt them: so that the load stays, none of them dies.
            walker->SetMaxHP(1e9f);
            walker->SetHP(1e9f);
            walkers_.push_back(walker);
        }
        // Shooters on either side, standing where the hit objects start.
        engine::SceneObject* ours = Manager::CreateNPC(Clan::Player, kStraw, {0.0f, 0.0f, 1.0f});
        if (ours == nullptr) return;
        hero_ = ours->GetComponent<Ruvan::RUnit>();
        monster_ = walkers_.front();
        for (const Kind& kind : kKinds)
            totalShare_ += kind.share;
        while (static_cast<int>(HitManager::BulletList().size()) < live_)
            Make();
        for (int i = 0; i < kWarmUpFrames; ++i)
            Frame();
        // Under the lose screen no hit object moves: a frame measured there is not a battle frame.
        ready_ = !Manager::isGameOverPoped();
    }

    bool Lost() const { return Manager::isGameOverPoped(); }

    bool Ready() const { return ready_; }
    long SweepAllocations() const { return sweepAllocations_; }
    // Cast results of the frame's hit objects: what grows with both counts.
    long Results() const { return results_; }

    // Kept out of line so that a profiler can collect exactly the frames.
    [[gnu::noinline]] void Frame() {
        for (Ruvan::RUnit* w : walkers_)
            if (w->GetTransform().GetPosition().z < kRestartZ) w->GetTransform().SetPosition(MarchStart());
        // The unit manager steps every unit inside the engine's frame.
        run_.Runtime().Step(kFrame);
        counting = true;
        allocations = 0;
        HitManager::UpdateHitObjects();
        counting = false;
        sweepAllocations_ = allocations;
        // The cast results and what ended, as the manager keeps them (a walk over the objects
        // would read each one's line again): what ended is replaced, so the load stays.
        results_ = HitManager::CastResults();
        int alive = HitManager::LiveCount();
        for (; alive < live_; ++alive)
            Make();
    }

  private:
    // Somewhere in the far half of the arena.
    static Vector3 MarchStart() {
        return {engine::Random::Range(MapBoundary::MinX, MapBoundary::MaxX), 0.0f,
                engine::Random::Range(MapBoundary::MiddleZ, MapBoundary::MaxZ)};
    }

    static void AddRows() {
        std::vector<Ruvan::RHitObjectDataData> rows(Ruvan::RDataSaver::RHitObjectDataDic().begin(),
                                                    Ruvan::RDataSaver::RHitObjectDataDic().end());
        for (const Kind& kind : kKinds) {
            Ruvan::RHitObjectDataData row;
            row.RHitObjectType = kind.type;
            row.prefabName = kind.prefab;
            row.radius = kind.radius;
            row.size = kind.shape == Shape::Beam
                           ? std::vector<float>{0.12f, 0.3f, 0.5f}
                           : std::vector<float>{kind.radius, kind.radius, 2.0f * kind.radius};
            row.angle =
                kind.shape == Shape::Sector ? 120.0f : (kind.move == Move::Linear_Spin ? 180.0f : 0.0f);
            row.colliderType = static_cast<std::int32_t>(kind.shape);
            row.moveType = static_cast<std::int32_t>(kind.move);
            row.speed = kind.speed;
            row.duration = kind.duration;
            row.attackSpeed = kind.attackSpeed;
            row.TargetCount = kind.targetCount;
            row.trackLevel = kind.move == Move::Tracking ? 0.5f : 0.0f;
            rows.push_back(row);
        }
        Ruvan::RDataSaver::RHitObjectDataDic().Fill(rows);
    }

    // One hit object of a kind drawn by its share, somewhere in the arena: the hero's side mostly,
    // one in five the monsters'.
    void Make() {
        int roll = engine::Random::Range(0, totalShare_);
        const Kind* kind = &kKinds[0];
        for (const Kind& k : kKinds) {
            if (roll < k.share) {
                kind = &k;
                break;
            }
            roll -= k.share;
        }
        Ruvan::RUnit* owner = engine::Random::Range(0, 5) == 0 ? monster_ : hero_;
        RHitObject* h = HitManager::CreateHitObject(owner, kind->type);
        if (h == nullptr) return;
        const Vector3 at = ArenaPoint(HitManager::STANDARD_HEIGHT);
        h->firePos = at;
        h->SetPosition(at);
        h->attackDamage = 1.0f;
        h->dir = Heading();
        if (kind->move == Move::Projectile) {
            h->SetTargetPos(ArenaPoint(0.0f));
            h->dir = engine::SafeNormalize(h->GetTargetPos() - at);
        } else if (kind->move == Move::Linear_Spin) {
            h->SetRefPoint(at + Heading());
        }
        h->SetForward(h->dir);
    }

    bench_support::ContentRun run_{"stonetower-bench-battle"};
    std::vector<Ruvan::RUnit*> walkers_;
    Ruvan::RUnit* hero_ = nullptr;
    Ruvan::RUnit* monster_ = nullptr;
    int live_ = 0;
    int totalShare_ = 0;
    long sweepAllocations_ = 0;
    long results_ = 0;
    bool ready_ = false;
};

void BM_BattleFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!battle.Ready()) {
        state.SkipWithError(
            "the battle could not be set up from the game's content, or was lost while warming up");
        return;
    }
    long allocationsInSweep = 0;
    long results = 0;
    for (auto _ : state) {
        battle.Frame();
        allocationsInSweep += battle.SweepAllocations();
        results += battle.Results();
    }
    if (battle.Lost()) {
        state.SkipWithError("the run was lost during the frames: the hit objects stopped");
        return;
    }
    state.counters["cast_results"] =
        benchmark::Counter(static_cast<double>(results), benchmark::Counter::kAvgIterations);
    state.counters["sweep_allocs"] =
        benchmark::Counter(static_cast<double>(allocationsInSweep), benchmark::Counter::kAvgIterations);
    state.SetLabel("one frame: walkers, physics step, hit-object step, replacements");
}

BENCHMARK(BM_BattleFrame)
    ->Args({300, 2000})
    ->Args({150, 1000})
    ->Args({75, 500})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
