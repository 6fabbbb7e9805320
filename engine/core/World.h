#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class Component;
class SceneObject;
class Transform;

// Every scene object of a runtime, the engine calls on their components, and the deferred
// destruction. Components are called in the order they were added. Each frame call keeps its own
// list of the components whose class overrides it, so a component without an Update costs the
// Update pass nothing.
class World {
  public:
    World();
    // An inert world holds objects whose components are never called: never awoken, enabled,
    // started or updated, and not destroyed with OnDestroy (template prototypes live in one).
    enum class Inert { Yes };
    explicit World(Inert);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame; the object and its descendants read as pending until then.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // At once, with OnDisable and OnDestroy; not from inside the object's own engine calls.
    void DestroyImmediate(SceneObject* object);
    // Kept across scene loads (the object's root is marked).
    void DontDestroyOnLoad(SceneObject* object);
    // Grows whenever scene objects of any world start to be destroyed (or a world goes): a list
    // of objects that held only live ones when the count stood at a value still does.
    static std::uint64_t DestroySerial();

    // The first active object with the name, or with the path "root/child/grandchild".
    SceneObject* Find(std::string_view nameOrPath) const;
    // Including inactive objects.
    SceneObject* FindIncludingInactive(std::string_view name) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    std::vector<SceneObject*> Roots() const;
    std::size_t ObjectCount() const { return objects_.size(); }

    // While a construction scope is open, Awake and OnEnable of new components wait until it
    // closes, so a copied hierarchy is whole before any of its components runs.
    class ConstructionScope {
      public:
        explicit ConstructionScope(World& world);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

      private:
        World& world_;
    };

    RoutineScheduler& Routines() { return routines_; }
    bool IsInert() const { return inert_; }
    int CurrentSceneId() const { return sceneId_; }

    // Frame phases, called by the runtime.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void Sweep();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();
    // Destroys every object that is not persistent, at once; the next objects go to a new scene.
    void UnloadScene();
    void DestroyEverything();

    // Called by SceneObject and Component.
    void ComponentAdded(Component& component);
    void ActivationChanged(SceneObject& object, bool wasActive);
    void EnabledChanged(Component& component);
    // Whether a frame pass would call the component has changed (its flags or idleness).
    void CallsChanged(const Component& component);

  private:
    void Activate(Component& component);
    void Deactivate(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void FreeObject(SceneObject& object);
    enum Phase { kFixedUpdatePhase, kUpdatePhase, kLateUpdatePhase, kPhaseCount };
    // The components of one frame call and, beside each, whether the pass must pass it over
    // (not started, not enabled, being destroyed or idle): the pass reads that without touching
    // the component, which lies apart in memory.
    struct CallList {
        std::vector<Component*> components;
        std::vector<std::uint8_t> held;
    };
    template <typename F>
    void ForEachComponent(std::vector<Component*>& list, F&& call);
    template <typename F>
    void ForEachListed(CallList& list, F&& call);
    void Unlist(Component& component);
    std::vector<Ref<SceneObject>> RootRefs() const;
    void CompactLists();

    std::vector<std::unique_ptr<SceneObject>> objects_;
    // Null where one was destroyed, until compacted: every component, and per frame call those
    // that override it.
    std::vector<Component*> components_;
    CallList phases_[kPhaseCount];
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    RoutineScheduler routines_;
    int constructionDepth_ = 0;
    int sceneId_ = 1;
    bool listsHaveHoles_ = false;
    bool inert_ = false;
};

}  // namespace engine

namespace engine {

// The engine's object calls, as game code writes them.
void Destroy(SceneObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(SceneObject* object);

}  // namespace engine
