// The unit manager's target searches over a battle's load: 300 enemies, 50 player-side units and
// the hero, every unit moved once a frame as the physics step moves them, then 2,000 searches as
// the hit objects and the behaviour tasks will ask them (homing targets, range and danger tests,
// ground areas). BM_Searches/watched is the game's searches over their watched, gridded copy of the
// lists;
// BM_Searches/list_order is a plain scan of the lists in their order, reading every unit where it
// stands. Both give the same units; the set-up checks it before timing.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/ContentRun.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Random.h"
#include "framework/data/RDataSaver.h"
#include "npcs/base/RNPC.h"
#include "tests/units/support/ListOrderSearch.h"
#include "units/manager/RUnitManager.h"

namespace {

using engine::Vector3;
using Manager = Ruvan::RUnitManager;
using Clan = Manager::ClanTypeEnum;
using unit_test::ListOrderSearch;

constexpr int kEnemies = 300;
constexpr int kFriends = 50;
constexpr int kSearchesPerFrame = 2000;
constexpr int kKuchi = 200;
constexpr int kStraw = 10002;

Vector3 ArenaPoint() {
    return {engine::Random::Range(-6.0f, 6.0f), 0.0f, engine::Random::Range(0.0f, 40.0f)};
}

// One search of the frame's mix: who asks, from where, how far.
struct Query {
    enum Kind { HomingForHero, HomingForMonster, InRange, Danger, Ground } kind;
    Ruvan::RNPC* asker;
    Vector3 from;
    float range;
};

// The battle, made once for the process: the game's content, its tables and the units.
class Battle {
  public:
    Battle() {
        if (!run_.Ready()) return;
        engine::Random::Seed(7);
        Manager::CreatePlayer();
        Manager::CreateStoneTower();
        for (int i = 0; i < kEnemies; ++i)
            Manager::CreateNPC(Clan::Enemy, kKuchi, ArenaPoint());
        for (int i = 0; i < kFriends; ++i)
            Manager::CreateNPC(Clan::Player, i % 5 == 0 ? kStraw : kKuchi, ArenaPoint());
        for (const auto& ref : Manager::FriendList())
            if (engine::Random::Range(0, 10) == 0) Manager::SetPhantom(*ref.Get(), true);
        for (const auto& ref : Manager::EnemyList())
            if (engine::Random::Range(0, 10) == 0) ref->unitState.isDead = true;

        std::vector<Ruvan::RNPC*> enemies;
        std::vector<Ruvan::RNPC*> friends;
        for (const auto& ref : Manager::EnemyList())
            enemies.push_back(static_cast<Ruvan::RNPC*>(ref.Get()));
        for (const auto& ref : Manager::FriendList())
            friends.push_back(static_cast<Ruvan::RNPC*>(ref.Get()));
        for (int i = 0; i < kSearchesPerFrame; ++i) {
            const int roll = engine::Random::Range(0, 20);
            const auto pick = [](const std::vector<Ruvan::RNPC*>& from) {
                return from[static_cast<std::size_t>(
                    engine::Random::Range(0, static_cast<int>(from.size())))];
            };
            Query q{};
            if (roll < 6) {
                q = {Query::HomingForHero, nullptr, ArenaPoint(), 0.0f};
            } else if (roll < 10) {
                q = {Query::HomingForMonster, nullptr, ArenaPoint(), 0.0f};
            } else if (roll < 15) {
                const bool monster = engine::Random::Range(0, 4) != 0;
                q = {Query::InRange,
                     monster ? pick(enemies) : pick(friends),
                     {},
                     engine::Random::Range(3.0f, 10.0f)};
            } else if (roll < 18) {
                q = {Query::Danger, pick(enemies), {}, engine::Random::Range(3.0f, 10.0f)};
            } else {
                q = {Query::Ground, nullptr, ArenaPoint(), engine::Random::Range(1.0f, 4.0f)};
            }
            queries_.push_back(q);
        }
        ready_ = Agree();
    }

    bool Ready() const { return ready_; }

    // Every unit a little further on, as a physics step leaves them.
    void Move(int frame) {
        const float step = frame % 2 == 0 ? 0.05f : -0.05f;
        for (const auto* list : {&Manager::EnemyList(), &Manager::FriendList()})
            for (const auto& ref : *list) {
                engine::Transform& t = ref->GetObject().GetTransform();
                t.SetPosition(t.GetPosition() + Vector3(0.0f, 0.0f, step));
            }
        engine::Transform& hero = Manager::RPlayerObj()->GetObject().GetTransform();
        hero.SetPosition(hero.GetPosition() + Vector3(step, 0.0f, 0.0f));
    }

    // The game's searches; the count of units found, so nothing is optimised away.
    int Watched() {
        int found = 0;
        for (const Query& q : queries_) {
            switch (q.kind) {
                case Query::HomingForHero:
                    found += Manager::GetNearestAliveEnemy(Clan::Player, q.from) != nullptr;
                    break;
                case Query::HomingForMonster:
                    found += Manager::GetNearestAliveEnemy(Clan::Enemy, q.from) != nullptr;
                    break;
                case Query::InRange:
                    found += Manager::IsEnemyInRange(*q.asker, q.range);
                    break;
                case Query::Danger:
                    found += Manager::IsDangerEnemyInRange(*q.asker, q.range);
                    break;
                case Query::Ground:
                    ground_.clear();
                    Manager::GetUnitsInGroundRange(q.from, q.range, ground_);
                    found += static_cast<int>(ground_.size());
                    break;
            }
        }
        return found;
    }

    // The same searches as plain scans of the lists in their order.
    int ListOrder() {
        int found = 0;
        for (const Query& q : queries_) {
            switch (q.kind) {
                case Query::HomingForHero:
                    found += ListOrderSearch::Nearest(Clan::Player, q.from, true) != nullptr;
                    break;
                case Query::HomingForMonster:
                    found += ListOrderSearch::Nearest(Clan::Enemy, q.from, true) != nullptr;
                    break;
                case Query::InRange:
                    found += ListOrderSearch::EnemyInRange(*q.asker, q.range) != nullptr;
                    break;
                case Query::Danger:
                    found += ListOrderSearch::DangerInRange(*q.asker, q.range) != nullptr;
                    break;
                case Query::Ground:
                    found += static_cast<int>(ListOrderSearch::InGroundRange(q.from, q.range).size());
                    break;
            }
        }
        return found;
    }

  private:
    // Unit for unit the same answers, over two frames of moves.
    bool Agree() {
        for (int frame = 0; frame < 2; ++frame) {
            Move(frame);
            for (const Query& q : queries_) {
                bool same = true;
                switch (q.kind) {
                    case Query::HomingForHero:
                    case Query::HomingForMonster: {
                        const Clan clan = q.kind == Query::HomingForHero ? Clan::Player : Clan::Enemy;
                        same = Manager::GetNearestAliveEnemy(clan, q.from) ==
                               ListOrderSearch::Nearest(clan, q.from, true);
                        break;
                    }
                    case Query::InRange: {
                        Ruvan::RUnit* expected = ListOrderSearch::EnemyInRange(*q.asker, q.range);
                        q.asker->SetTarget(nullptr);
                        same = Manager::IsEnemyInRange(*q.asker, q.range) == (expected != nullptr) &&
                               q.asker->GetTarget() == expected;
                        break;
                    }
                    case Query::Danger:
                        same = Manager::IsDangerEnemyInRange(*q.asker, q.range) ==
                               (ListOrderSearch::DangerInRange(*q.asker, q.range) != nullptr);
                        break;
                    case Query::Ground:
                        ground_.clear();
                        Manager::GetUnitsInGroundRange(q.from, q.range, ground_);
                        same = ground_ == ListOrderSearch::InGroundRange(q.from, q.range);
                        break;
                }
                if (!same) return false;
            }
        }
        return true;
    }

    bench_support::ContentRun run_{"stonetower-bench-searches"};
    std::vector<Query> queries_;
    std::vector<Ruvan::RUnit*> ground_;
    bool ready_ = false;
};

Battle& TheBattle() {
    static Battle battle;
    return battle;
}

void BM_Searches(benchmark::State& state, bool watched) {
    Battle& battle = TheBattle();
    if (!battle.Ready()) {
        state.SkipWithError("the battle could not be set up, or the searches disagree with the scan");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        battle.Move(frame++);
        benchmark::DoNotOptimize(watched ? battle.Watched() : battle.ListOrder());
    }
    state.SetLabel("one frame: every unit moved, then 2,000 searches");
}

BENCHMARK_CAPTURE(BM_Searches, watched, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Searches, list_order, false)->Unit(benchmark::kMicrosecond);

}  // namespace
