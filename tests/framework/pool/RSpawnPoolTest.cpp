#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "framework/pool/PooledRef.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "framework/timers/RTimerExtensions.h"
#include "framework/timers/RTimerManager.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace Ruvan {
namespace {

using engine::SceneObject;
using engine::Vector3;

class RSpawnPoolTest : public testing_support::FrameworkFixture {
  protected:
    void SetUp() override {
        prefab_ = engine::ObjectTemplate::FromJson(
            nlohmann::json::parse(R"({"children": [{"name": "model"}]})"), "Coin", "test");
        ASSERT_NE(prefab_, nullptr);
    }
    const SceneObject* Prefab() const { return &prefab_->Root(); }

    std::shared_ptr<engine::ObjectTemplate> prefab_;
};

TEST_F(RSpawnPoolTest, ADespawnedInstanceIsTheNextOneHandedOutMostRecentFirst) {
    SceneObject* a = RSpawnPool::Spawn(Prefab());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(RSpawnPool::IsInUsed(a));
    RSpawnPool::Despawn(a);
    EXPECT_FALSE(RSpawnPool::IsInUsed(a));
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(RSpawnPool::Spawn(Prefab()), a);
    EXPECT_TRUE(RSpawnPool::IsInUsed(a));
    EXPECT_TRUE(a->ActiveSelf());

    SceneObject* b = RSpawnPool::Spawn(Prefab());
    RSpawnPool::Despawn(a);
    RSpawnPool::Despawn(b);
    RSpawnPool::Despawn(b);  // the second time changes nothing: b is in the stack once
    EXPECT_EQ(RSpawnPool::InactiveCount(Prefab()), 2);
    EXPECT_EQ(RSpawnPool::Spawn(Prefab()), b);
    EXPECT_EQ(RSpawnPool::Spawn(Prefab()), a);
    EXPECT_NE(RSpawnPool::Spawn(Prefab()), a);
    EXPECT_FALSE(RSpawnPool::IsInUsed(static_cast<const SceneObject*>(nullptr)));
    EXPECT_EQ(RSpawnPool::Spawn(static_cast<const SceneObject*>(nullptr)), nullptr);
}

TEST_F(RSpawnPoolTest, AtTheCapSpawnGivesNothingUntilOneIsDespawned) {
    SceneObject* last = nullptr;
    for (int i = 0; i < RSpawnPool::MaxObjectCount; ++i)
        ASSERT_NE(last = RSpawnPool::Spawn(Prefab()), nullptr);
    EXPECT_EQ(RSpawnPool::Spawn(Prefab()), nullptr);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
    RSpawnPool::Despawn(last);
    EXPECT_EQ(RSpawnPool::Spawn(Prefab()), last);
}

TEST_F(RSpawnPoolTest, AtTheCapAnInstanceDestroyedByOtherCodeFreesItsPlaceAtOnce) {
    std::vector<SceneObject*> live;
    for (int i = 0; i < RSpawnPool::MaxObjectCount; ++i)
        live.push_back(RSpawnPool::Spawn(Prefab()));
    EXPECT_EQ(RSpawnPool::Spawn(Prefab()), nullptr);
    EXPECT_EQ(RSpawnPool::Spawn(Prefab()), nullptr);
    engine::Destroy(live[7]);
    EXPECT_NE(RSpawnPool::Spawn(Prefab()), nullptr);
    // Despawns out of spawn order keep the others where they are.
    RSpawnPool::Despawn(live[0]);
    RSpawnPool::Despawn(live[4000]);
    RSpawnPool::Despawn(live[4000]);
    EXPECT_EQ(RSpawnPool::ActiveCount(Prefab()), RSpawnPool::MaxObjectCount - 2);
    EXPECT_TRUE(RSpawnPool::IsInUsed(live.back()));
    RSpawnPool::Despawn(live.back());
    EXPECT_FALSE(RSpawnPool::IsInUsed(live.back()));
    EXPECT_EQ(RSpawnPool::InactiveCount(Prefab()), 3);
}

// A despawn moves the last live instance into the freed place: whatever the order, and with an
// instance destroyed by other code among them, every instance stays known as live or waiting, and
// the one moved can be despawned in turn.
TEST_F(RSpawnPoolTest, DespawnsInAnyOrderKeepEveryOtherInstanceLive) {
    const struct {
        const char* name;
        std::vector<int> order;
    } cases[] = {
        {"first to last", {0, 1, 2, 3, 4, 5}},
        {"last to first", {5, 4, 3, 2, 1, 0}},
        {"each time the one just moved", {0, 5, 4, 3, 2, 1}},
        {"from the middle", {2, 0, 4, 1, 5, 3}},
    };
    for (const auto& c : cases) {
        for (const bool destroyOne : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (destroyOne ? ", one destroyed" : ""));
            std::vector<SceneObject*> live;
            for (int i = 0; i < 6; ++i)
                live.push_back(RSpawnPool::Spawn(Prefab()));
            if (destroyOne) {
                World().DestroyImmediate(live[3]);
                live[3] = nullptr;
            }
            std::vector<bool> out(live.size(), false);
            for (const int i : c.order) {
                if (live[static_cast<std::size_t>(i)] == nullptr) continue;
                RSpawnPool::Despawn(live[static_cast<std::size_t>(i)]);
                out[static_cast<std::size_t>(i)] = true;
                for (std::size_t k = 0; k < live.size(); ++k) {
                    if (live[k] != nullptr) {
                        EXPECT_EQ(RSpawnPool::IsInUsed(live[k]), !out[k]) << "instance " << k;
                    }
                }
            }
            EXPECT_EQ(RSpawnPool::ActiveCount(Prefab()), 0);
            // All waiting: handed out again, most recently despawned first.
            for (auto i = c.order.rbegin(); i != c.order.rend(); ++i) {
                if (live[static_cast<std::size_t>(*i)] != nullptr) {
                    EXPECT_EQ(RSpawnPool::Spawn(Prefab()), live[static_cast<std::size_t>(*i)]);
                }
            }
            for (SceneObject* object : live)
                if (object != nullptr) World().DestroyImmediate(object);
        }
    }
}

TEST_F(RSpawnPoolTest, ObjectsThePoolDidNotMakeAreLeftAlone) {
    SceneObject* parent = World().CreateObject("Parent");
    SceneObject* foreign = engine::Instantiate(*Prefab(), &parent->GetTransform());
    foreign->GetTransform().SetLocalPosition(Vector3(1, 2, 3));
    RSpawnPool::Despawn(foreign);
    EXPECT_TRUE(foreign->ActiveSelf());
    EXPECT_EQ(foreign->GetTransform().GetParent(), &parent->GetTransform());
    EXPECT_EQ(foreign->GetTransform().GetLocalPosition(), Vector3(1, 2, 3));
    EXPECT_FALSE(RSpawnPool::IsInUsed(foreign));
}

TEST_F(RSpawnPoolTest, AReusedUnlinkedInstanceEndsAtTheRootWherePlaced) {
    SceneObject* parent = World().CreateObject("Parent");
    parent->GetTransform().SetPosition(Vector3(10, 0, 0));
    parent->SetLayer(6);
    SceneObject* a = RSpawnPool::Spawn(Prefab(), &parent->GetTransform());
    EXPECT_EQ(a->GetTransform().GetParent(), &parent->GetTransform());
    RSpawnPool::Despawn(a);
    EXPECT_EQ(a->GetTransform().GetParent(), nullptr);

    EXPECT_EQ(RSpawnPool::Spawn(Prefab(), &parent->GetTransform(), false, Vector3(0, 0, 2)), a);
    EXPECT_EQ(a->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(a->GetTransform().GetPosition(), Vector3(10, 0, 2));
    EXPECT_EQ(a->GetLayer(), 6);
    EXPECT_EQ(a->GetTransform().Find("model")->GetObject().GetLayer(), 6);
}

TEST_F(RSpawnPoolTest, AnInstanceDestroyedByOtherCodeIsDroppedNotReused) {
    SceneObject* doomed = RSpawnPool::Spawn(Prefab());
    SceneObject* waiting = RSpawnPool::Spawn(Prefab());
    RSpawnPool::Despawn(waiting);
    engine::Destroy(doomed);
    engine::Destroy(waiting);
    RSpawnPool::Despawn(doomed);  // pending destruction: not taken back for reuse
    SceneObject* fresh = RSpawnPool::Spawn(Prefab());
    EXPECT_NE(fresh, doomed);
    EXPECT_NE(fresh, waiting);
    EXPECT_EQ(RSpawnPool::ActiveCount(Prefab()), 1);
    Runtime().Step(0.02f);  // both are freed now

    EXPECT_EQ(RSpawnPool::ActiveCount(Prefab()), 1);
    EXPECT_EQ(RSpawnPool::InactiveCount(Prefab()), 0);
    // A new object at a freed instance's address is not taken for that instance.
    SceneObject* stranger = World().CreateObject("Stranger");
    EXPECT_FALSE(RSpawnPool::IsInUsed(stranger));
    RSpawnPool::Despawn(stranger);
    EXPECT_TRUE(stranger->ActiveSelf());
    RSpawnPool::Despawn(fresh);
    EXPECT_EQ(RSpawnPool::Spawn(Prefab()), fresh);
}

TEST_F(RSpawnPoolTest, CleanAtAssetsLoadingForgetsEverything) {
    SceneObject* a = RSpawnPool::Spawn(Prefab());
    int acks = 0;
    auto& signal = Signals::Get<GameStatusHandleFinishSignal>();
    const auto id = engine::ListenerId::Keyed(this, 1);
    signal.AddListener(id, [&](GameStatusEnum, ActionStatusEnum) { ++acks; });
    RSpawnPool::GameStatusChangeHandler(GameStatusEnum::Loading, ActionStatusEnum::Enter);
    EXPECT_TRUE(RSpawnPool::IsInUsed(a));
    RSpawnPool::GameStatusChangeHandler(GameStatusEnum::AssetsLoading, ActionStatusEnum::Enter);
    signal.RemoveListener(id);
    EXPECT_EQ(acks, 2);
    EXPECT_FALSE(RSpawnPool::IsInUsed(a));
    RSpawnPool::Despawn(a);  // no longer the pool's: left alone
    EXPECT_TRUE(a->ActiveSelf());
}

TEST_F(RSpawnPoolTest, CompanionsAreBoundOncePerObject) {
    struct Tag : RComponent {};
    SceneObject* a = RSpawnPool::Spawn(Prefab());
    auto first = RSpawnPool::SpawnRComponent<Tag>(a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject.Get(), a);
    EXPECT_EQ(first->transform(), &a->GetTransform());
    EXPECT_EQ(RSpawnPool::SpawnRComponent<Tag>(a), first);
}

TEST_F(RSpawnPoolTest, EachLifeHasItsOwnSerialAndAKeptReferenceStaysWithItsLife) {
    SceneObject* a = RSpawnPool::Spawn(Prefab());
    const std::uint64_t first = RSpawnPool::GetSpawnSerial(a);
    EXPECT_GE(first, 1u);
    const PooledRef<SceneObject> firstLife(a);
    EXPECT_EQ(firstLife.Get(), a);

    RSpawnPool::Despawn(a);
    EXPECT_EQ(RSpawnPool::GetSpawnSerial(a), RSpawnPool::kNotSpawned);
    EXPECT_EQ(firstLife.Get(), nullptr);
    EXPECT_EQ(PooledRef<SceneObject>(a).Get(), nullptr) << "taken while waiting in the pool";

    ASSERT_EQ(RSpawnPool::Spawn(Prefab()), a);
    EXPECT_GT(RSpawnPool::GetSpawnSerial(a), first);
    EXPECT_EQ(firstLife.Get(), nullptr) << "the next life is not reached";
    const PooledRef<SceneObject> secondLife(a);
    EXPECT_EQ(secondLife.Get(), a);

    // Forgotten by the pool: the old life stays unreachable, and serials go on counting.
    const std::uint64_t second = RSpawnPool::GetSpawnSerial(a);
    RSpawnPool::Clean();
    EXPECT_EQ(secondLife.Get(), nullptr);
    EXPECT_GT(RSpawnPool::GetSpawnSerial(RSpawnPool::Spawn(Prefab())), second);

    // An object the pool did not make reads like an engine::Ref.
    SceneObject* plain = World().CreateObject("plain");
    const PooledRef<SceneObject> plainRef(plain);
    EXPECT_EQ(RSpawnPool::GetSpawnSerial(plain), 0u);
    EXPECT_EQ(plainRef.Get(), plain);
    World().DestroyImmediate(plain);
    EXPECT_EQ(plainRef.Get(), nullptr);
}

// The cell a per-frame reader keeps reads what GetSpawnSerial would through every change of life,
// 0 once the pool forgets the instance, and stays readable after the pool's state is gone.
TEST_F(RSpawnPoolTest, ASerialCellFollowsGetSpawnSerialAndOutlivesThePoolsState) {
    SceneObject* a = RSpawnPool::Spawn(Prefab());
    const std::shared_ptr<const std::uint64_t> cell = RSpawnPool::SpawnSerialCell(a);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(*cell, RSpawnPool::GetSpawnSerial(a));
    RSpawnPool::Despawn(a);
    EXPECT_EQ(*cell, RSpawnPool::kNotSpawned);
    ASSERT_EQ(RSpawnPool::Spawn(Prefab()), a);
    EXPECT_EQ(*cell, RSpawnPool::GetSpawnSerial(a));
    EXPECT_EQ(RSpawnPool::SpawnSerialCell(a), cell) << "one cell for every life of the instance";

    RSpawnPool::Clean();
    EXPECT_EQ(*cell, 0u);
    EXPECT_EQ(RSpawnPool::SpawnSerialCell(a), nullptr);

    SceneObject* b = RSpawnPool::Spawn(Prefab());
    const std::shared_ptr<const std::uint64_t> reset = RSpawnPool::SpawnSerialCell(b);
    Ruvan::RManagerRegistry::ResetAll();
    EXPECT_EQ(*reset, 0u);

    EXPECT_EQ(RSpawnPool::SpawnSerialCell(World().CreateObject("plain")), nullptr);
}

// A holder that kept the life of its spawn despawns through it while that life lasts; a life
// that is over (despawned, handed out again, forgotten by the pool) is not taken for the
// object's current one, and the despawn then goes as a plain one would.
TEST_F(RSpawnPoolTest, ADespawnThroughAKeptLifeActsOnlyWhileThatLifeLasts) {
    const RSpawnPool::Life life = RSpawnPool::SpawnLife(Prefab());
    SceneObject* a = life.object;
    ASSERT_NE(a, nullptr);
    ASSERT_NE(life.cell, nullptr);
    EXPECT_EQ(life.cell, RSpawnPool::SpawnSerialCell(a));
    const std::uint64_t serial = *life.cell;
    EXPECT_EQ(serial, RSpawnPool::GetSpawnSerial(a));
    RSpawnPool::Despawn(a, life.record, life.cell.get(), serial);
    EXPECT_FALSE(RSpawnPool::IsInUsed(a));
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(RSpawnPool::InactiveCount(Prefab()), 1);
    RSpawnPool::Despawn(a, life.record, life.cell.get(), serial);  // over: nothing more
    EXPECT_EQ(RSpawnPool::InactiveCount(Prefab()), 1);

    // Handed out again: the old life's serial no longer matches, the plain despawn acts.
    ASSERT_EQ(RSpawnPool::Spawn(Prefab()), a);
    SceneObject* b = RSpawnPool::Spawn(Prefab());
    RSpawnPool::Despawn(a, life.record, life.cell.get(), serial);
    EXPECT_FALSE(RSpawnPool::IsInUsed(a));
    EXPECT_TRUE(RSpawnPool::IsInUsed(b));
    EXPECT_EQ(RSpawnPool::ActiveCount(Prefab()), 1);

    // Forgotten by the pool: the cell reads 0 and nothing is despawned.
    const RSpawnPool::Life kept = RSpawnPool::SpawnLife(Prefab());
    ASSERT_NE(kept.object, nullptr);
    const std::uint64_t keptSerial = *kept.cell;
    RSpawnPool::Clean();
    RSpawnPool::Despawn(kept.object, kept.record, kept.cell.get(), keptSerial);
    EXPECT_TRUE(kept.object->ActiveSelf());

    EXPECT_EQ(RSpawnPool::SpawnLife(static_cast<const SceneObject*>(nullptr)).object, nullptr);
}

// The components a reuse wakes may use the pool themselves, even clean it: the instance is filed
// as a live one of the store in use all the same, and goes back to it.
TEST_F(RSpawnPoolTest, AReuseWhoseWokenComponentsUseThePoolFilesTheInstanceInTheStoreInUse) {
    struct UsesThePool : engine::Component {
        const SceneObject* prefab = nullptr;
        bool clean = false;
        SceneObject* spawned = nullptr;
        void OnEnable() override {
            if (clean) {
                RSpawnPool::Clean();
            } else if (prefab != nullptr && spawned == nullptr) {
                spawned = RSpawnPool::Spawn(prefab);
            }
        }
    };
    for (const bool clean : {false, true}) {
        RSpawnPool::Clean();
        SceneObject* a = RSpawnPool::Spawn(Prefab());
        ASSERT_NE(a, nullptr);
        auto* user = a->AddComponent<UsesThePool>();
        user->prefab = Prefab();
        user->clean = clean;
        RSpawnPool::Despawn(a);
        ASSERT_EQ(RSpawnPool::Spawn(Prefab()), a) << clean;
        user->clean = false;
        EXPECT_TRUE(RSpawnPool::IsInUsed(a)) << clean;
        EXPECT_NE(RSpawnPool::GetSpawnSerial(a), RSpawnPool::kNotSpawned) << clean;
        EXPECT_EQ(user->spawned != nullptr, !clean);
        EXPECT_EQ(RSpawnPool::ActiveCount(Prefab()), clean ? 1 : 2) << clean;
        RSpawnPool::Despawn(a);
        EXPECT_FALSE(RSpawnPool::IsInUsed(a)) << clean;
        EXPECT_EQ(RSpawnPool::ActiveCount(Prefab()), clean ? 0 : 1) << clean;
        EXPECT_EQ(RSpawnPool::InactiveCount(Prefab()), 1) << clean;
        user->prefab = nullptr;
        EXPECT_EQ(RSpawnPool::Spawn(Prefab()), a) << clean;
    }
}

TEST_F(RSpawnPoolTest, DespawnEndsTheTweensAndBoundTimersOfTheInstanceAndEverythingBelowIt) {
    RTimerManager::Instance();
    SceneObject* a = RSpawnPool::Spawn(Prefab());
    SceneObject* model = &a->GetTransform().GetChild(0)->GetObject();
    SceneObject* other = World().CreateObject("other");
    float rootValue = 0.0f;
    float modelValue = 0.0f;
    float otherValue = 0.0f;
    const auto tween = [](SceneObject* target, float& value) {
        return engine::Tweens::To<float>(
            target, [&value] { return value; }, [&value](const float& v) { value = v; }, 1.0f, 1.0f);
    };
    tween(a, rootValue);
    tween(model, modelValue);
    tween(other, otherValue);
    int fired = 0;
    auto onRoot = RTimerExtensions::BindObject(RTimerManager::AddTimer(0.5f, [&fired] { ++fired; }), a);
    auto onModel = RTimerExtensions::BindObject(RTimerManager::AddTimer(0.5f, [&fired] { ++fired; }), model);
    int unbound = 0;
    RTimerManager::AddTimer(0.5f, [&unbound] { ++unbound; });
    Runtime().Step(0.1f);
    Runtime().Step(0.1f);

    RSpawnPool::Despawn(a);
    EXPECT_FALSE(engine::Tweens::IsTweening(a));
    EXPECT_FALSE(engine::Tweens::IsTweening(model));
    EXPECT_TRUE(engine::Tweens::IsTweening(other));
    EXPECT_TRUE(onRoot->GetClearFlag());
    EXPECT_TRUE(onModel->GetClearFlag());

    // Its next life sees nothing of the former one.
    ASSERT_EQ(RSpawnPool::Spawn(Prefab()), a);
    const float rootAtDespawn = rootValue;
    const float modelAtDespawn = modelValue;
    Runtime().RunFor(1.5f, 0.1f);
    EXPECT_EQ(rootValue, rootAtDespawn);
    EXPECT_EQ(modelValue, modelAtDespawn);
    EXPECT_EQ(otherValue, 1.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(unbound, 1);
}

// Timers are found by the object they are bound to: one bound again elsewhere, one dropped by a
// clean and the survivors of a prune (many timers bound to objects destroyed outright) must still
// come out as a scan of every timer would.
TEST_F(RSpawnPoolTest, DespawnFindsBoundTimersByTheirCurrentBinding) {
    RTimerManager::Instance();
    SceneObject* a = RSpawnPool::Spawn(Prefab());
    SceneObject* b = RSpawnPool::Spawn(Prefab());
    SceneObject* other = World().CreateObject("other");
    const auto bound = [](engine::Object* to) {
        return RTimerExtensions::BindObject(RTimerManager::AddTimer(0.5f, [] {}), to);
    };
    auto movedToB = bound(a);
    RTimerExtensions::BindObject(movedToB, b);
    auto onA = bound(a);
    auto onOther = bound(other);
    // Enough bindings to short-lived objects for the filing to prune its stale entries.
    for (int i = 0; i < 200; ++i) {
        SceneObject* gone = World().CreateObject("gone");
        bound(gone);
        World().DestroyImmediate(gone);
        // Their timers leave the list as they are advanced.
        if (i % 10 == 0) Runtime().Step(0.01f);
    }

    RSpawnPool::Despawn(a);
    EXPECT_TRUE(onA->GetClearFlag());
    EXPECT_FALSE(movedToB->GetClearFlag());
    EXPECT_FALSE(onOther->GetClearFlag());
    RSpawnPool::Despawn(b);
    EXPECT_TRUE(movedToB->GetClearFlag());
    EXPECT_FALSE(onOther->GetClearFlag());

    // A timer the clean dropped is off the list: a later despawn leaves it as it is.
    SceneObject* c = RSpawnPool::Spawn(Prefab());
    auto dropped = bound(c);
    auto kept = RTimerExtensions::KeepOnClean(bound(c));
    RTimerManager::CleanTimerList();
    RSpawnPool::Despawn(c);
    EXPECT_FALSE(dropped->GetClearFlag());
    EXPECT_TRUE(kept->GetClearFlag());
}

}  // namespace
}  // namespace Ruvan
