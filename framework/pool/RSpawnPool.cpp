#include "framework/pool/RSpawnPool.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/tween/Tweens.h"
#include "framework/placement/RTransform.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "framework/singletons/RManagerState.h"
#include "framework/timers/RTimerManager.h"
#include "framework/utils/REngineUtils.h"

namespace Ruvan {
namespace {

bool IsGone(const engine::Ref<engine::SceneObject>& ref) {
    return ref.Get() == nullptr || ref->IsPendingDestroy();
}

struct Companion {
    engine::Ref<engine::SceneObject> object;
    std::shared_ptr<RComponent> component;
};

template <typename V>
using ByObject = std::unordered_map<const engine::SceneObject*, V>;

// Process-long: the pools live as long as the process (Clean at AssetsLoading empties them, but
// serials are never handed out twice).
struct State {
    State() {
        _ContainerDic.reserve(RSpawnPool::MaxObjectCount);
        _InstanceDic.reserve(RSpawnPool::CollectionDefaultCapacity);
        _RComponentDic.reserve(RSpawnPool::CollectionDefaultCapacity);
    }
    ByObject<RSpawnPool::PrefabContainer> _ContainerDic;
    ByObject<RSpawnPool::InstanceInfo> _InstanceDic;
    ByObject<Companion> _RComponentDic;
    std::uint64_t _spawnSerial = 0;
    // Tells this state from any later one (Clean and a reset make a new state): a holder of a
    // share knows the state it read is still the one in use while the shares agree.
    std::shared_ptr<const char> _token = std::make_shared<const char>('\0');
    // Scratch of EndBoundWork, kept for its capacity.
    std::vector<const engine::Object*> _boundScratch;
    // The block spawn serial cells are taken from, and how many of its cells are taken.
    static constexpr std::size_t kSerialBlockCells = 512;
    std::shared_ptr<std::array<std::uint64_t, kSerialBlockCells>> _serialBlock;
    std::size_t _serialBlockUsed = kSerialBlockCells;
};
RManagerState<State> state("RSpawnPool");

// The fly pop-ups read their cells every frame: side by side in blocks, thousands of reads touch a
// few dozen cache lines instead of one each. A cell is never handed out twice (a holder's share
// outlives the instance's record); a block is freed with the last share of any of its cells.
std::shared_ptr<std::uint64_t> TakeSerialCell() {
    State& s = *state;
    if (s._serialBlockUsed == State::kSerialBlockCells) {
        s._serialBlock = std::make_shared<std::array<std::uint64_t, State::kSerialBlockCells>>();
        s._serialBlockUsed = 0;
    }
    return std::shared_ptr<std::uint64_t>(s._serialBlock, &(*s._serialBlock)[s._serialBlockUsed++]);
}

// Drops the destroyed instances in order, each record staying beside its instance. True when any
// went.
template <typename Instances, typename Records>
bool DropGone(Instances& instances, Records& records) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < instances.size(); ++i) {
        if (IsGone(instances[i])) continue;
        if (kept != i) {
            instances[kept] = std::move(instances[i]);
            records[kept] = records[i];
        }
        ++kept;
    }
    if (kept == instances.size()) return false;
    instances.resize(kept);
    records.resize(kept);
    return true;
}

}  // namespace

RSpawnPool::SerialCell& RSpawnPool::SerialCell::operator=(SerialCell&& other) noexcept {
    if (this != &other) {
        Forget();
        value_ = std::move(other.value_);
    }
    return *this;
}

void RSpawnPool::SerialCell::Set(std::uint64_t serial) {
    if (!value_) value_ = TakeSerialCell();
    *value_ = serial;
}

RSpawnPool::PrefabContainer& RSpawnPool::GetContainer(const engine::SceneObject* prefab) {
    PrefabContainer& container = state->_ContainerDic[prefab];
    if (container.prefab.Get() != prefab) {
        // New, or the store of an earlier template that lived at the same address.
        container = PrefabContainer{};
        container.prefab = engine::Ref<engine::SceneObject>(const_cast<engine::SceneObject*>(prefab));
        container.activeList.reserve(CollectionDefaultCapacity);
        container.activeInfo.reserve(CollectionDefaultCapacity);
        container.inactiveStack.reserve(CollectionDefaultCapacity);
        container.inactiveInfo.reserve(CollectionDefaultCapacity);
    }
    return container;
}

void RSpawnPool::DropDestroyed(PrefabContainer& container) {
    DropDestroyedActive(container);
    DropGone(container.inactiveStack, container.inactiveInfo);
}

void RSpawnPool::DropDestroyedActive(PrefabContainer& container) {
    const std::uint64_t serial = engine::World::DestroySerial();
    if (container.swept && container.sweptAt == serial) return;
    container.swept = true;
    container.sweptAt = serial;
    auto& live = container.activeList;
    if (!DropGone(live, container.activeInfo)) return;
    for (std::size_t i = 0; i < live.size(); ++i)
        if (InstanceInfo* info = FindInstance(live[i].Get())) info->activeIndex = i;
}

void RSpawnPool::RemoveActive(PrefabContainer& container, const InstanceInfo& info) {
    auto& live = container.activeList;
    std::size_t at = info.activeIndex;
    if (at >= live.size() || live[at] != info.instance) {
        const auto it = std::find(live.begin(), live.end(), info.instance);
        if (it == live.end()) return;
        at = static_cast<std::size_t>(it - live.begin());
    }
    if (at + 1 != live.size()) {
        live[at] = std::move(live.back());
        container.activeInfo[at] = container.activeInfo.back();
        // A live instance's record is the one beside it; a destroyed one's may be another's now.
        if (live[at].Get() != nullptr) container.activeInfo[at]->activeIndex = at;
    }
    live.pop_back();
    container.activeInfo.pop_back();
}

RSpawnPool::InstanceInfo* RSpawnPool::FindInstance(const engine::SceneObject* go) {
    if (go == nullptr) return nullptr;
    const auto it = state->_InstanceDic.find(go);
    if (it == state->_InstanceDic.end()) return nullptr;
    if (it->second.instance.Get() != go) {
        // That instance was destroyed; this is another object at its address.
        state->_InstanceDic.erase(it);
        return nullptr;
    }
    return &it->second;
}

engine::SceneObject* RSpawnPool::Spawn(const engine::SceneObject* prefab, engine::Transform* parent,
                                       bool linked, Vector3 pos, bool localPos, bool parentDirBased,
                                       Vector3 rot, bool localRot, Vector3 scale, bool localScale) {
    engine::SceneObject* spawned = nullptr;
    SpawnRecord(prefab, parent, linked, pos, localPos, parentDirBased, rot, localRot, scale, localScale,
                spawned);
    return spawned;
}

RSpawnPool::Life RSpawnPool::SpawnLife(const engine::SceneObject* prefab, engine::Transform* parent,
                                       bool linked, Vector3 pos, bool localPos, bool parentDirBased,
                                       Vector3 rot, bool localRot, Vector3 scale, bool localScale) {
    Life life;
    life.record = SpawnRecord(prefab, parent, linked, pos, localPos, parentDirBased, rot, localRot, scale,
                              localScale, life.object);
    if (life.record != nullptr) life.cell = life.record->shared.Share();
    return life;
}

RSpawnPool::InstanceInfo* RSpawnPool::SpawnRecord(const engine::SceneObject* prefab,
                                                  engine::Transform* parent, bool linked, Vector3 pos,
                                                  bool localPos, bool parentDirBased, Vector3 rot,
                                                  bool localRot, Vector3 scale, bool localScale,
                                                  engine::SceneObject*& spawned) {
    spawned = nullptr;
    if (REngineUtils::IsNull(prefab)) return nullptr;
    PrefabContainer& container = GetContainer(prefab);
    // Only what this spawn looks at is cleaned: a full sweep on every spawn is quadratic when
    // thousands of pop-ups come and go.
    while (!container.inactiveStack.empty() && IsGone(container.inactiveStack.back())) {
        container.inactiveStack.pop_back();
        container.inactiveInfo.pop_back();
    }
    engine::SceneObject* instance = nullptr;
    InstanceInfo* waited = nullptr;  // the reused instance's record, while the state stands
    const std::shared_ptr<const char> token = state->_token;
    const bool reuse = !container.inactiveStack.empty();
    if (reuse) {
        instance = container.inactiveStack.back().Get();
        waited = container.inactiveInfo.back();
        container.inactiveStack.pop_back();
        container.inactiveInfo.pop_back();
        RTransform::ChangeTransform(&instance->GetTransform(), parent, linked, pos, localPos, parentDirBased,
                                    rot, localRot, scale, localScale);
        instance->SetActive(true);
    } else {
        if (static_cast<int>(container.activeList.size()) >= MaxObjectCount) {
            // A full store looks for destroyed instances only when something was destroyed since
            // it last looked, not on every refused spawn.
            DropDestroyedActive(container);
            if (static_cast<int>(container.activeList.size()) >= MaxObjectCount) return nullptr;
        }
        instance = RTransform::Instantiate(prefab, parent, linked, pos, localPos, parentDirBased, rot,
                                           localRot, scale, localScale);
        if (instance == nullptr) return nullptr;
    }
    // The components that just became active may have used the pool themselves: the store held
    // across their calls stands while the state does (the map's entries stay where they are) and
    // still belongs to the template; otherwise it is looked up again.
    PrefabContainer& store =
        state->_token == token && container.prefab.Get() == prefab ? container : GetContainer(prefab);
    // A waiting instance's record stands while the state does (a record goes only with its
    // instance, or with the whole state, which its wakened components may have cleaned).
    InstanceInfo* info = nullptr;
    if (reuse) info = state->_token == token ? waited : FindInstance(instance);
    if (info == nullptr) {
        info = &state->_InstanceDic[instance];
        *info = InstanceInfo{true, &store, store.prefab, engine::Ref<engine::SceneObject>(instance)};
    }
    info->useFlag = true;
    info->serial = ++state->_spawnSerial;
    info->shared.Set(info->serial);
    info->activeIndex = store.activeList.size();
    store.activeList.emplace_back(instance);
    store.activeInfo.push_back(info);
    spawned = instance;
    return info;
}

engine::SceneObject* RSpawnPool::Spawn(std::string_view prefabName, engine::Transform* parent, bool linked,
                                       Vector3 pos, bool localPos, bool parentDirBased, Vector3 rot,
                                       bool localRot, Vector3 scale, bool localScale) {
    const std::shared_ptr<engine::SceneObject> prefab = RAssetManager::LoadPrefab(prefabName);
    return Spawn(prefab.get(), parent, linked, pos, localPos, parentDirBased, rot, localRot, scale,
                 localScale);
}

engine::SceneObject* RSpawnPool::SpawnByPrefab(const engine::SceneObject* prefab, engine::Transform* parent,
                                               bool linked, bool localPos, bool parentDirBased, bool localRot,
                                               bool localScale) {
    if (REngineUtils::IsNull(prefab)) return nullptr;
    const RTransform::SimpleTrans own(prefab->GetTransform());
    return Spawn(prefab, parent, linked, own.pos, localPos, parentDirBased, own.rot, localRot, own.scale,
                 localScale);
}

engine::SceneObject* RSpawnPool::SpawnByPrefab(std::string_view prefabName, engine::Transform* parent,
                                               bool linked, bool localPos, bool parentDirBased, bool localRot,
                                               bool localScale) {
    const std::shared_ptr<engine::SceneObject> prefab = RAssetManager::LoadPrefab(prefabName);
    return SpawnByPrefab(prefab.get(), parent, linked, localPos, parentDirBased, localRot, localScale);
}

void RSpawnPool::Despawn(engine::SceneObject* go) {
    InstanceInfo* info = FindInstance(go);
    if (info == nullptr || !info->useFlag) return;
    DespawnLive(*go, *info);
}

void RSpawnPool::Despawn(engine::SceneObject* go, InstanceInfo* record, const std::uint64_t* cell,
                         std::uint64_t serial) {
    // The cell reads the life's serial only while its record stands and the instance is in that
    // life: the record is spawned, and is the record of `go`, which the map would give.
    if (go == nullptr || record == nullptr || cell == nullptr || serial == 0 || serial == kNotSpawned ||
        *cell != serial || record->instance.Get() != go) {
        Despawn(go);
        return;
    }
    DespawnLive(*go, *record);
}

void RSpawnPool::DespawnLive(engine::SceneObject& object, InstanceInfo& record) {
    engine::SceneObject* go = &object;
    InstanceInfo* info = &record;
    if (info->container->prefab != info->prefab) {
        // Its template is gone (and another one took its store): the instance is no longer pooled.
        state->_InstanceDic.erase(go);
        return;
    }
    go->SetActive(false);
    // After the deactivation, so that what its components start as they are disabled ends too.
    EndBoundWork(*go);
    go->GetTransform().SetParent(nullptr, true);
    PrefabContainer& container = *info->container;
    RemoveActive(container, *info);
    container.inactiveStack.emplace_back(go);
    container.inactiveInfo.push_back(info);
    info->useFlag = false;
    info->shared.Set(kNotSpawned);
}

bool RSpawnPool::IsInUsed(const engine::SceneObject* go) {
    const InstanceInfo* info = FindInstance(go);
    return info != nullptr && info->useFlag;
}

std::uint64_t RSpawnPool::GetSpawnSerial(const engine::SceneObject* go) {
    const InstanceInfo* info = FindInstance(go);
    if (info == nullptr) return 0;
    return info->useFlag ? info->serial : kNotSpawned;
}

std::shared_ptr<const std::uint64_t> RSpawnPool::SpawnSerialCell(const engine::SceneObject* go) {
    const InstanceInfo* info = FindInstance(go);
    return info != nullptr ? info->shared.Share() : nullptr;
}

namespace {

// Every object and component of the subtree, as the targets tweens and timers name. By object:
// a transform's way back to its object lies in a line of it that nothing else here reads.
void CollectBound(const engine::SceneObject& object, std::vector<const engine::Object*>& bound) {
    bound.push_back(&object);
    for (const auto& component : object.Components())
        bound.push_back(component.get());
    for (const engine::Transform* child : object.GetTransform().Children())
        CollectBound(child->GetObject(), bound);
}

}  // namespace

void RSpawnPool::EndBoundWork(const engine::SceneObject& go) {
    // Reused: this runs on every despawn. Killing tweens and clearing timers runs no callback, so
    // nothing can despawn again while the list is in use.
    std::vector<const engine::Object*>& bound = state->_boundScratch;
    bound.clear();
    CollectBound(go, bound);
    engine::Tweens::Manager().KillTargets(bound, false);
    RTimerManager::ClearBoundTo(bound);
    bound.clear();
}

void RSpawnPool::Clean() {
    const std::uint64_t serial = state->_spawnSerial;
    *state = State{};
    state->_spawnSerial = serial;
}

std::shared_ptr<RComponent> RSpawnPool::BoundCompanion(const engine::SceneObject* go) {
    const auto it = state->_RComponentDic.find(go);
    if (it == state->_RComponentDic.end() || it->second.object.Get() != go) return nullptr;
    return it->second.component;
}

void RSpawnPool::BindCompanion(engine::SceneObject* go, std::shared_ptr<RComponent> component) {
    state->_RComponentDic[go] = Companion{engine::Ref<engine::SceneObject>(go), std::move(component)};
}

int RSpawnPool::ActiveCount(const engine::SceneObject* prefab) {
    PrefabContainer& container = GetContainer(prefab);
    DropDestroyed(container);
    return static_cast<int>(container.activeList.size());
}

int RSpawnPool::InactiveCount(const engine::SceneObject* prefab) {
    PrefabContainer& container = GetContainer(prefab);
    DropDestroyed(container);
    return static_cast<int>(container.inactiveStack.size());
}

void RSpawnPool::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    if (status == GameStatusEnum::AssetsLoading && action == ActionStatusEnum::Enter) Clean();
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

void RSpawnPool::BaseTest(const std::vector<const engine::SceneObject*>& prefabs) {
    for (const engine::SceneObject* prefab : prefabs) {
        if (prefab == nullptr) continue;
        Despawn(Spawn(prefab));
        engine::Log::Info(engine::Format("{0}: {1} live, {2} waiting", prefab->GetName(), ActiveCount(prefab),
                                         InactiveCount(prefab)));
    }
}

void RSpawnPool::MultiTest(const std::vector<const engine::SceneObject*>& prefabs) {
    std::vector<engine::Ref<engine::SceneObject>> held;
    for (const engine::SceneObject* prefab : prefabs)
        held.emplace_back(const_cast<engine::SceneObject*>(prefab));
    RTimerManager::AddTimer(2.0f, [held] {
        for (const auto& ref : held) {
            const engine::SceneObject* prefab = ref.Get();
            if (prefab == nullptr) continue;
            const int copies = engine::Random::Range(2, 11);
            for (int i = 0; i < copies; ++i)
                Spawn(prefab);
            engine::Log::Info(engine::Format("{0}: {1} live, {2} waiting", prefab->GetName(),
                                             ActiveCount(prefab), InactiveCount(prefab)));
        }
    });
}

}  // namespace Ruvan
