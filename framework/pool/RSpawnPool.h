#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/assets/RAssetManager.h"
#include "framework/pool/RComponent.h"
#include "framework/status/GameStatusEnum.h"

namespace Ruvan {

// Recycles scene objects made from templates. Spawn hands out the most recently despawned instance
// of the template, placed by RTransform's rule (the placement arguments and their defaults are
// RTransform's) and activated, or a new copy; Despawn deactivates an instance and keeps it, at the
// scene root, for the next Spawn of its template. At most MaxObjectCount instances of one template
// are live at once. The pool never destroys an instance; one destroyed by other code is dropped
// from its store (it no longer counts toward the limit and is never handed out again).
//
// An instance handed out again is the same object, so an engine::Ref kept from its former life
// reaches its next one. Each hand-out gives the instance a new spawn serial, which holders keep
// with their reference (PooledRef) to tell the life they meant from a later one; and Despawn ends
// the tweens and the bound timers of the instance and everything below it, so nothing started in
// one life acts in the next.
class RSpawnPool {
  public:
    using Vector3 = engine::Vector3;

    static constexpr int MaxObjectCount = 4096;
    static constexpr int CollectionDefaultCapacity = 1024;
    // The spawn serial of an instance waiting in the pool.
    static constexpr std::uint64_t kNotSpawned = std::numeric_limits<std::uint64_t>::max();

    struct InstanceInfo;
    // The store of one template.
    struct PrefabContainer {
        engine::Ref<engine::SceneObject> prefab;
        std::vector<engine::Ref<engine::SceneObject>> activeList;  // live instances
        // The record of each live instance, by its place in activeList: the one moved into a
        // freed place is renumbered without a lookup. Read only while its instance lives.
        std::vector<InstanceInfo*> activeInfo;
        std::vector<engine::Ref<engine::SceneObject>> inactiveStack;  // despawned; the back is reused first
        // The record of each waiting instance, by its place in inactiveStack: a reuse takes it
        // without a lookup. Read only while its instance lives.
        std::vector<InstanceInfo*> inactiveInfo;
        std::uint64_t sweptAt = 0;  // engine::World::DestroySerial() when the live list was last swept
        bool swept = false;
    };
    // The serial GetSpawnSerial gives for one instance, kept where a holder that checks it every
    // frame reads it without a lookup. It reads 0 once the pool forgets the instance (Clean, a
    // reset, its template gone), and the holder's share keeps it readable after that.
    class SerialCell {
      public:
        SerialCell() = default;
        SerialCell(SerialCell&& other) noexcept : value_(std::move(other.value_)) {}
        SerialCell& operator=(SerialCell&& other) noexcept;
        SerialCell(const SerialCell&) = delete;
        SerialCell& operator=(const SerialCell&) = delete;
        ~SerialCell() { Forget(); }

        void Set(std::uint64_t serial);
        std::shared_ptr<const std::uint64_t> Share() const { return value_; }

      private:
        void Forget() {
            if (value_) *value_ = 0;
        }
        std::shared_ptr<std::uint64_t> value_;
    };
    struct InstanceInfo {
        bool useFlag = true;  // spawned now
        PrefabContainer* container = nullptr;
        engine::Ref<engine::SceneObject> prefab;    // whose store `container` is
        engine::Ref<engine::SceneObject> instance;  // to tell a destroyed instance from a new object
        std::uint64_t serial = 0;                   // of the current life
        std::size_t activeIndex = 0;                // its place in the store's activeList while spawned
        SerialCell shared{};                        // what GetSpawnSerial gives, for SpawnSerialCell
    };

    // Null for a null template, or when MaxObjectCount of its instances are live and none waits.
    static engine::SceneObject* Spawn(const engine::SceneObject* prefab, engine::Transform* parent = nullptr,
                                      bool linked = true, Vector3 pos = Vector3(0.0f), bool localPos = true,
                                      bool parentDirBased = true, Vector3 rot = Vector3(0.0f),
                                      bool localRot = true, Vector3 scale = Vector3(0.0f),
                                      bool localScale = true);
    // A component of a template: the instance's component of that class.
    template <typename T>
    requires std::is_base_of_v<engine::Component, T>
    static T* Spawn(const T* prefab, engine::Transform* parent = nullptr, bool linked = true,
                    Vector3 pos = Vector3(0.0f), bool localPos = true, bool parentDirBased = true,
                    Vector3 rot = Vector3(0.0f), bool localRot = true, Vector3 scale = Vector3(0.0f),
                    bool localScale = true) {
        if (prefab == nullptr) return nullptr;
        engine::SceneObject* go = Spawn(&prefab->GetObject(), parent, linked, pos, localPos, parentDirBased,
                                        rot, localRot, scale, localScale);
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }
    // The template of that name (asset type Prefabs).
    static engine::SceneObject* Spawn(std::string_view prefabName, engine::Transform* parent = nullptr,
                                      bool linked = true, Vector3 pos = Vector3(0.0f), bool localPos = true,
                                      bool parentDirBased = true, Vector3 rot = Vector3(0.0f),
                                      bool localRot = true, Vector3 scale = Vector3(0.0f),
                                      bool localScale = true);
    template <typename T>
    static T* Spawn(std::string_view prefabName, engine::Transform* parent = nullptr, bool linked = true,
                    Vector3 pos = Vector3(0.0f), bool localPos = true, bool parentDirBased = true,
                    Vector3 rot = Vector3(0.0f), bool localRot = true, Vector3 scale = Vector3(0.0f),
                    bool localScale = true) {
        const std::shared_ptr<T> prefab =
            RAssetManager::LoadCustom<T>(prefabName, RAssetManager::AssetTypeEnum::Prefabs);
        return Spawn<T>(prefab.get(), parent, linked, pos, localPos, parentDirBased, rot, localRot, scale,
                        localScale);
    }

    // At the template's own local position, Euler angles and scale.
    static engine::SceneObject* SpawnByPrefab(const engine::SceneObject* prefab,
                                              engine::Transform* parent = nullptr, bool linked = true,
                                              bool localPos = true, bool parentDirBased = true,
                                              bool localRot = true, bool localScale = true);
    static engine::SceneObject* SpawnByPrefab(std::string_view prefabName,
                                              engine::Transform* parent = nullptr, bool linked = true,
                                              bool localPos = true, bool parentDirBased = true,
                                              bool localRot = true, bool localScale = true);

    // One life of an instance as its holder keeps it from the spawn: the record, and the serial
    // cell that tells whether the record still stands for that life. A holder that despawns the
    // instance at the end of a life it tracks hands it back, and the despawn looks nothing up.
    struct Life {
        engine::SceneObject* object = nullptr;
        InstanceInfo* record = nullptr;
        std::shared_ptr<const std::uint64_t> cell;
    };
    // Spawn (same placement), and the life it began (empty when nothing was spawned).
    static Life SpawnLife(const engine::SceneObject* prefab, engine::Transform* parent = nullptr,
                          bool linked = true, Vector3 pos = Vector3(0.0f), bool localPos = true,
                          bool parentDirBased = true, Vector3 rot = Vector3(0.0f), bool localRot = true,
                          Vector3 scale = Vector3(0.0f), bool localScale = true);

    // Objects the pool did not make, and instances despawned already, are left as they are.
    static void Despawn(engine::SceneObject* go);
    // Despawn(go), where `record` and `cell` are those of the life of `go` whose serial is
    // `serial` (SpawnLife): while the cell still reads that serial the record is taken as it is,
    // otherwise go is looked up.
    static void Despawn(engine::SceneObject* go, InstanceInfo* record, const std::uint64_t* cell,
                        std::uint64_t serial);
    template <typename T>
    requires std::is_base_of_v<engine::Component, T>
    static void Despawn(T* component) {
        if (component != nullptr) Despawn(&component->GetObject());
    }

    // True for an instance of the pool that is spawned now.
    static bool IsInUsed(const engine::SceneObject* go);
    // The serial of the life an instance of the pool is in: 1, 2, 3 ... in hand-out order for the
    // whole process, kNotSpawned while it waits in the pool, and 0 for any object the pool did not
    // make (or no longer knows). An instance takes its serial once Spawn is done with it, after its
    // components have woken.
    static std::uint64_t GetSpawnSerial(const engine::SceneObject* go);
    // What GetSpawnSerial(go) gives, from now on, read without a lookup: null for an object the
    // pool does not know (GetSpawnSerial stays 0 for it), and 0 once the pool forgets it.
    static std::shared_ptr<const std::uint64_t> SpawnSerialCell(const engine::SceneObject* go);
    template <typename T>
    requires std::is_base_of_v<engine::Component, T>
    static bool IsInUsed(const T* component) {
        return component != nullptr && IsInUsed(&component->GetObject());
    }

    // Forgets every template and instance (instances are neither despawned nor destroyed).
    static void Clean();
    // The store of a template, made on first use.
    static PrefabContainer& GetContainer(const engine::SceneObject* prefab);

    // The companion bound to `go` (null when it is not a T), or a new T bound to it.
    template <typename T>
    static std::shared_ptr<T> SpawnRComponent(engine::SceneObject* go) {
        if (go == nullptr) return nullptr;
        if (std::shared_ptr<RComponent> bound = BoundCompanion(go))
            return std::dynamic_pointer_cast<T>(bound);
        auto made = std::make_shared<T>();
        made->Init(go);
        BindCompanion(go, made);
        return made;
    }

    // Live and waiting instances of a template.
    static int ActiveCount(const engine::SceneObject* prefab);
    static int InactiveCount(const engine::SceneObject* prefab);

    // (AssetsLoading, Enter): Clean. Every phase is acknowledged at once.
    static void GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action);

    // Developer self-tests. BaseTest spawns and despawns each template and logs its live and waiting
    // counts; MultiTest, 2 s later, spawns 2 to 10 copies of each and logs the totals.
    static void BaseTest(const std::vector<const engine::SceneObject*>& prefabs);
    static void MultiTest(const std::vector<const engine::SceneObject*>& prefabs);

  private:
    // The companion bound to `go` while `go` lives, or null.
    static std::shared_ptr<RComponent> BoundCompanion(const engine::SceneObject* go);
    static void BindCompanion(engine::SceneObject* go, std::shared_ptr<RComponent> component);
    // The pool's record of a live object it made; null for anything else.
    static InstanceInfo* FindInstance(const engine::SceneObject* go);
    // Drops instances that have been destroyed (or are being destroyed) from the store.
    static void DropDestroyed(PrefabContainer& container);
    // Drops the destroyed instances from the live list and renumbers the rest.
    static void DropDestroyedActive(PrefabContainer& container);
    // Takes a despawned instance out of the live list in one step (the last one takes its place).
    static void RemoveActive(PrefabContainer& container, const InstanceInfo& info);
    // The spawn itself: null for nothing spawned.
    static InstanceInfo* SpawnRecord(const engine::SceneObject* prefab, engine::Transform* parent,
                                     bool linked, Vector3 pos, bool localPos, bool parentDirBased,
                                     Vector3 rot, bool localRot, Vector3 scale, bool localScale,
                                     engine::SceneObject*& spawned);
    // Despawn of a spawned instance whose record is known.
    static void DespawnLive(engine::SceneObject& go, InstanceInfo& info);
    // Kills the tweens and clears the bound timers of `go`, its descendants and their components.
    static void EndBoundWork(const engine::SceneObject& go);
};

}  // namespace Ruvan
