/*
 * Owns the scene objects and drives the life of their components: Awake, OnEnable, Start, the
 * frame calls, OnDisable and OnDestroy. Activation runs Awake and OnEnable and queues the
 * component for RunStarts, and the frame passes skip a component until its Start has been called.
 * Destroy marks and queues; Sweep or an immediate destroy makes the last calls and frees. Those
 * calls may create, destroy or toggle other things, so loops work on snapshots, weak references or
 * lists whose freed entries are nulled. Holes left in the long-lived lists are closed by
 * CompactLists at the end of Sweep.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <deque>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// Stops exceptions at the component that threw, so the rest of a pass or a teardown still runs.
// Callers set their flags before the call, so a call that throws counts as made and is not
// repeated.
template <typename F>
void Guarded(Component& component, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(component.TypeName() + "." + what + " threw: " + e.what());
    } catch (...) {
        Log::Error(component.TypeName() + "." + what + " threw an unknown exception");
    }
}

// This object and its descendants, parents before children.
void CollectSubtree(SceneObject& root, std::vector<Ref<SceneObject>>& out) {
    // Parents-first order is relied on by DestroyNow, which walks the result backwards to free
    // children first.
    out.emplace_back(&root);
    for (Transform* child : root.GetTransform().Children())
        CollectSubtree(child->GetObject(), out);
}

// A snapshot that survives the calls made while walking it: components added meanwhile are not in
// it, and freed ones read as null.
std::vector<Ref<Component>> ComponentRefs(const SceneObject& object) {
    std::vector<Ref<Component>> refs;
    refs.reserve(object.Components().size());
    for (const auto& c : object.Components())
        refs.emplace_back(c.get());
    return refs;
}

}  // namespace

World::World() = default;

// An inert world keeps objects and components, but Activate returns at once, so none of them gets
// Awake, OnEnable or Start and the frame lists hold them back.
World::World(Inert) : inert_(true) {}

namespace {

// One counter for all worlds. It grows when an object is queued for destruction, when one is
// destroyed and when a world goes; queuing a lone component leaves it alone.
std::uint64_t destroySerial = 0;

}  // namespace

std::uint64_t World::DestroySerial() {
    return destroySerial;
}

World::~World() {
    ++destroySerial;
    // Runs while the members are still whole, so OnDisable and OnDestroy can use the world.
    DestroyEverything();
}

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = object.get();
    // The object's slot in objects_, by which FreeObject empties it; CompactLists rewrites it when
    // slots move.
    raw->worldIndex_ = objects_.size();
    raw->sceneId_ = sceneId_;
    objects_.push_back(std::move(object));
    if (parent != nullptr) {
        // The new object keeps its default local placement, which now counts from the parent.
        // Persistence comes from the root, the scene number from the direct parent.
        raw->transform_.SetParent(parent, false);
        raw->persistent_ = parent->GetRoot().GetObject().persistent_;
        raw->sceneId_ = parent->GetObject().sceneId_;
    }
    return raw;
}

// The memory stays until Sweep, but the marks take effect now: finds pass over the subtree and the
// held bytes keep the frame passes from calling its components. A second call for a marked object
// does nothing.
void World::Destroy(SceneObject* object) {
    if (object == nullptr || object->pendingDestroy_) return;
    ++destroySerial;
    std::vector<Ref<SceneObject>> subtree;
    CollectSubtree(*object, subtree);
    for (auto& ref : subtree) {
        ref->pendingDestroy_ = true;
        for (const auto& c : ref->components_) {
            c->pendingDestroy_ = true;
            CallsChanged(*c);
        }
    }
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    CallsChanged(*component);
    componentDestroyQueue_.emplace_back(component);
}

// Does not check pendingDestroy_, so an object already queued can be destroyed here; its queue
// entry then reads as null in Sweep.
void World::DestroyImmediate(SceneObject* object) {
    if (object == nullptr) return;
    DestroyNow(*object);
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (object == nullptr) return;
    // Marks the whole tree from the root down, since UnloadScene decides by the root alone.
    SceneObject& root = object->transform_.GetRoot().GetObject();
    std::vector<Ref<SceneObject>> subtree;
    CollectSubtree(root, subtree);
    for (auto& ref : subtree)
        ref->persistent_ = true;
}

SceneObject* World::Find(std::string_view nameOrPath) const {
    // Leading slashes are dropped, so a lone name matches at any depth, while a path such as "A/B"
    // must start at a root. Several roots may share the first name: the search goes on to the next
    // when one has no active match.
    while (!nameOrPath.empty() && nameOrPath.front() == '/')
        nameOrPath.remove_prefix(1);
    const std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (const auto& o : objects_) {
            if (!o || o->transform_.GetParent() != nullptr || o->name_ != rootName) continue;
            Transform* t = o->transform_.Find(nameOrPath.substr(slash + 1));
            if (t != nullptr && t->GetObject().activeInHierarchy_ && !t->GetObject().pendingDestroy_)
                return &t->GetObject();
        }
        return nullptr;
    }
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy_ && !o->pendingDestroy_ && o->name_ == nameOrPath) return o.get();
    return nullptr;
}

SceneObject* World::FindIncludingInactive(std::string_view name) const {
    for (const auto& o : objects_)
        if (o && !o->pendingDestroy_ && o->name_ == name) return o.get();
    return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy_ && !o->pendingDestroy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

// For loops that destroy as they go: destroying one root may free another, whose reference then
// reads as null.
std::vector<Ref<SceneObject>> World::RootRefs() const {
    std::vector<Ref<SceneObject>> out;
    for (const auto& o : objects_)
        if (o && o->transform_.GetParent() == nullptr) out.emplace_back(o.get());
    return out;
}

// Includes inactive roots and those waiting for destruction. The pointers are plain, so they hold
// until something is freed.
std::vector<SceneObject*> World::Roots() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (o && o->transform_.GetParent() == nullptr) out.push_back(o.get());
    return out;
}

World::ConstructionScope::ConstructionScope(World& world) : world_(world) {
    ++world_.constructionDepth_;
}

World::ConstructionScope::~ConstructionScope() {
    // Scopes nest and the outermost one does the waking, so components built inside wake after the
    // whole construction is done.
    if (--world_.constructionDepth_ > 0) return;
    // Taken out first because an Awake may open a scope of its own and fill pendingAwake_ again.
    // Components freed meanwhile are skipped, as are those on inactive objects, which wake when
    // their object is activated.
    auto waiting = std::move(world_.pendingAwake_);
    world_.pendingAwake_.clear();
    for (auto& ref : waiting)
        if (Component* c = ref.Get(); c != nullptr && c->object_->activeInHierarchy_) world_.Activate(*c);
}

namespace {

// Indexed by phase, so the order must match that of phases_.
constexpr std::uint8_t kPhaseCalls[] = {kCallsFixedUpdate, kCallsUpdate, kCallsLateUpdate};
constexpr std::uint8_t kPhaseCallsAny = kCallsFixedUpdate | kCallsUpdate | kCallsLateUpdate;

// What a frame pass checks before it calls a component, as its list keeps it.
std::uint8_t Held(bool started, bool enabledCalled, bool pendingDestroy, bool idle) {
    // 0 means call it. A component not yet started gives 1, so it sits in its lists uncalled until
    // RunStarts has reached it.
    return !started || !enabledCalled || pendingDestroy || idle ? 1 : 0;
}

}  // namespace

void World::ComponentAdded(Component& component) {
    component.updateIndex_ = static_cast<std::uint32_t>(components_.size());
    components_.push_back(&component);
    const std::uint8_t held =
        Held(component.started_, component.enabledCalled_, component.pendingDestroy_, component.idle_);
    // A component joins just the lists of the calls it has; its index in the others stays
    // kNotListed.
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        if ((component.calls_ & kPhaseCalls[phase]) == 0) continue;
        CallList& list = phases_[phase];
        component.phaseIndex_[phase] = static_cast<std::uint32_t>(list.components.size());
        list.components.push_back(&component);
        list.held.push_back(held);
    }
    // Comes last because activation may change the flags and call CallsChanged, which needs the
    // indices set above.
    if (component.object_->activeInHierarchy_) Activate(component);
}

// Must follow every change of the four flags given to Held. The passes look at the byte and not at
// the component, so a missed call would leave it running or silent by its old state.
void World::CallsChanged(const Component& c) {
    if ((c.calls_ & kPhaseCallsAny) == 0) return;  // in no frame call's list
    const std::uint8_t held = Held(c.started_, c.enabledCalled_, c.pendingDestroy_, c.idle_);
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        const std::uint32_t index = c.phaseIndex_[phase];
        if (index != Component::kNotListed) phases_[phase].held[index] = held;
    }
}

void World::Unlist(Component& component) {
    // Entries are emptied, not erased, since a pass may be partway through the list by index. The
    // held byte of 1 keeps ForEachListed from using the null pointer.
    components_[component.updateIndex_] = nullptr;
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        std::uint32_t& index = component.phaseIndex_[phase];
        if (index == Component::kNotListed) continue;
        phases_[phase].components[index] = nullptr;
        phases_[phase].held[index] = 1;
        index = Component::kNotListed;
    }
    listsHaveHoles_ = true;
}

namespace {

// The components whose Awake or OnEnable Activate is running (the calls may activate others),
// nulled when freed like the activation lists below: Activate learns whether its component
// outlived its calls without a weak reference, whose count lies elsewhere in memory.
std::vector<Component*>& activating = *new std::vector<Component*>();

class ActivatingSlot {
  public:
    // Keeps an index, not a pointer, because nested activations may grow the vector and move its
    // entries. Slots are given up in reverse order, so the index stays right.
    explicit ActivatingSlot(Component& c) : slot_(activating.size()) { activating.push_back(&c); }
    ~ActivatingSlot() { activating.pop_back(); }
    ActivatingSlot(const ActivatingSlot&) = delete;
    ActivatingSlot& operator=(const ActivatingSlot&) = delete;
    bool Alive() const { return activating[slot_] != nullptr; }

  private:
    std::size_t slot_;
};

}  // namespace

// Wakes a component once and enables it if it is switched on; a disabled one gets Awake but no
// OnEnable. Each flag is set before its call, so a call that leads back here does not repeat it.
void World::Activate(Component& c) {
    if (c.pendingDestroy_ || inert_) return;
    if (constructionDepth_ > 0) {
        pendingAwake_.emplace_back(&c);
        return;
    }
    const ActivatingSlot alive(c);
    if (!c.awoken_) {
        c.awoken_ = true;
        Guarded(c, "Awake", [&c] { c.Awake(); });
        // Awake may have freed the component or switched its object off. In the second case
        // OnEnable waits for the next activation, which skips Awake.
        if (!alive.Alive() || !c.object_->activeInHierarchy_) return;
    }
    // Checked after Awake, which may have disabled the component or already had it enabled through
    // a nested call.
    if (c.enabled_ && !c.enabledCalled_ && !c.pendingDestroy_) {
        c.enabledCalled_ = true;
        CallsChanged(c);
        Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
        // Enabling, disabling and enabling again before the first Start queues it twice; RunStarts
        // drops the second entry by started_.
        if (alive.Alive() && !c.started_) pendingStart_.emplace_back(&c);
    }
}

void World::Deactivate(Component& c) {
    // Pairs OnDisable with an earlier OnEnable: a component that was not enabled gets no call.
    // Clearing the flag first makes a repeated disable from inside OnDisable do nothing.
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    CallsChanged(c);
    Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

namespace {

// The scene objects and components an activation change is going through, one pair of lists per
// nesting level (the calls may change activation again), kept from call to call: a pooled object
// changes activation on every spawn and despawn. What is freed meanwhile is nulled in them (see
// ForgetFreed), so they hold plain pointers where weak references would cost a count each.
struct ActivationLists {
    std::vector<SceneObject*> nodes;
    std::vector<Component*> components;
};
// A deque: deeper levels added by the calls leave the lists of the levels below where they are.
// Never destroyed, so a world that goes at exit still finds it.
std::deque<ActivationLists>& activationLists = *new std::deque<ActivationLists>();
std::size_t activationLevel = 0;

template <typename T>
void Forget(std::vector<T*>& list, const T* freed) {
    // Nulling keeps the length and the positions, so the loops walking these lists by index go on
    // undisturbed.
    std::replace(list.begin(), list.end(), const_cast<T*>(freed), static_cast<T*>(nullptr));
}

void ForgetFreed(const SceneObject* freed) {
    // Levels from activationLevel up are not in use and were cleared when they ended.
    for (std::size_t level = 0; level < activationLevel; ++level)
        Forget(activationLists[level].nodes, freed);
}

void ForgetFreed(const Component* freed) {
    for (std::size_t level = 0; level < activationLevel; ++level)
        Forget(activationLists[level].components, freed);
    Forget(activating, freed);
}

}  // namespace

void World::ActivationChanged(SceneObject& object, bool nowActive) {
    if (activationLevel == activationLists.size()) activationLists.emplace_back();
    // Takes the next pair of lists. If an OnEnable at level 0 activates another object, that
    // nested call works in level 1 and leaves the outer lists alone.
    ActivationLists& lists = activationLists[activationLevel++];
    std::vector<SceneObject*>& changed = lists.nodes;
    std::vector<Component*>& components = lists.components;
    changed.clear();
    // Flags first, for the whole subtree, then the calls.
    auto walk = [&changed, nowActive](auto&& self, SceneObject& node) -> void {
        node.activeInHierarchy_ = nowActive;
        changed.push_back(&node);
        for (Transform* child : node.transform_.Children()) {
            SceneObject& c = child->GetObject();
            // A child switched off itself is inactive either way, so its whole branch is left out.
            if (c.activeSelf_) self(self, c);
        }
    };
    walk(walk, object);
    for (std::size_t i = 0; i < changed.size(); ++i) {
        SceneObject* node = changed[i];
        if (node == nullptr) continue;
        // Routines stop before the OnDisable calls of the same object.
        if (!nowActive) routines_.StopAllOn(*node);
        // The components as they are now; the calls may add or remove some.
        components.clear();
        for (const auto& c : node->Components())
            components.push_back(c.get());
        for (std::size_t k = 0; k < components.size(); ++k) {
            Component* c = components[k];
            // An earlier call may have reversed the change. If the OnEnable of one object switches
            // off a later one in this list, the nested call has handled it, and the flag no longer
            // matches here.
            if (c == nullptr || c->object_->activeInHierarchy_ != nowActive) continue;
            if (nowActive) {
                Activate(*c);
            } else {
                Deactivate(*c);
            }
        }
    }
    changed.clear();
    components.clear();
    --activationLevel;
}

void World::EnabledChanged(Component& c) {
    // On an inactive object the switch is merely kept; Activate reads it when the object becomes
    // active.
    if (!c.object_->activeInHierarchy_) return;
    if (c.enabled_) {
        Activate(c);
    } else {
        Deactivate(c);
    }
}

void World::RunStarts() {
    // Repeats until nothing waits, so components that a Start creates and activates are started in
    // the same run. The batch is moved out because those calls append to pendingStart_.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            // A component disabled before its Start is dropped here and queued again by its next
            // OnEnable, as started_ is still false.
            if (c == nullptr || c->started_ || !c->enabledCalled_ || c->pendingDestroy_) continue;
            c->started_ = true;
            // Lowers the held byte before Start runs, so the next frame pass includes the
            // component unless it is idle.
            CallsChanged(*c);
            Guarded(*c, "Start", [c] { c->Start(); });
        }
    }
}

template <typename F>
void World::ForEachComponent(std::vector<Component*>& list, F&& call) {
    // Components added during the pass wait for the next one; the list may grow meanwhile.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Looks at neither started_ nor idle_, so pause and quit also reach components that wait
        // for Start or are idle.
        if (c == nullptr || !c->enabledCalled_ || c->pendingDestroy_) continue;
        call(*c);
    }
}

template <typename F>
void World::ForEachListed(CallList& list, F&& call) {
    // Components added during the pass wait for the next one; the list may grow meanwhile, and a
    // call may hold or free others, so each entry is read when it is reached.
    const std::size_t count = list.components.size();
    // The components lie apart in memory: before each call the one a few entries on is asked for
    // (a hint only, so an entry held or emptied by then costs nothing but the request).
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < count; ++i) {
        // The byte alone decides, so a held component is skipped without touching its memory.
        if (list.held[i] != 0) continue;
        if (i + kAhead < count) {
            const char* ahead = reinterpret_cast<const char*>(list.components[i + kAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        call(*list.components[i]);
    }
}

void World::RunFixedUpdate() {
    ForEachListed(phases_[kFixedUpdatePhase],
                  [](Component& c) { Guarded(c, "FixedUpdate", [&c] { c.FixedUpdate(); }); });
}

void World::RunUpdate() {
    ForEachListed(phases_[kUpdatePhase], [](Component& c) { Guarded(c, "Update", [&c] { c.Update(); }); });
}

void World::RunLateUpdate() {
    ForEachListed(phases_[kLateUpdatePhase],
                  [](Component& c) { Guarded(c, "LateUpdate", [&c] { c.LateUpdate(); }); });
}

void World::BroadcastApplicationPause(bool paused) {
    ForEachComponent(components_, [paused](Component& c) {
        Guarded(c, "OnApplicationPause", [&c, paused] { c.OnApplicationPause(paused); });
    });
}

void World::BroadcastApplicationQuit() {
    ForEachComponent(components_,
                     [](Component& c) { Guarded(c, "OnApplicationQuit", [&c] { c.OnApplicationQuit(); }); });
}

void World::Sweep() {
    // The last calls may queue more, so both queues are drained until they stay empty. An entry
    // freed along the way, such as a component whose object went first, reads as null.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get()) DestroyNow(*o);
    }
    // Moves entries, so Sweep must not run inside a pass, which keeps its index and its count from
    // the start.
    if (listsHaveHoles_) CompactLists();
}

void World::DestroyNow(SceneObject& object) {
    ++destroySerial;
    std::vector<Ref<SceneObject>> subtree;
    CollectSubtree(object, subtree);
    // Goes in stages over the whole subtree: mark, OnDisable, OnDestroy, free. Each OnDestroy thus
    // runs while the subtree's other objects are normally still there. The first loop needs no
    // null checks because no component has been called yet.
    for (auto& node : subtree) {
        node->pendingDestroy_ = true;
        for (const auto& c : node->components_) {
            c->pendingDestroy_ = true;
            CallsChanged(*c);
        }
    }
    for (auto& node : subtree) {
        if (!node) continue;
        routines_.StopAllOn(*node);
        for (auto& ref : ComponentRefs(*node))
            if (Component* c = ref.Get()) Deactivate(*c);
    }
    for (auto& node : subtree) {
        if (!node) continue;
        for (auto& ref : ComponentRefs(*node)) {
            Component* c = ref.Get();
            // A component that was not woken gets no OnDestroy.
            if (c == nullptr || !c->awoken_) continue;
            c->awoken_ = false;  // OnDestroy once
            Guarded(*c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        if (SceneObject* node = it->Get()) FreeObject(*node);
}

void World::FreeObject(SceneObject& object) {
    // Children made during OnDestroy go with their parent.
    while (object.transform_.ChildCount() > 0)
        DestroyNow(object.transform_.GetChild(0)->GetObject());
    // Otherwise the parent's child list would keep a pointer to freed memory.
    object.transform_.DetachFromParent();
    for (const auto& c : object.components_) {
        routines_.StopAll(*c);
        Unlist(*c);
        // Clears the plain pointers that running activations hold; without this they would go on
        // to use a freed component.
        ForgetFreed(c.get());
    }
    // Set even for an object without components, as its own slot in objects_ becomes a hole.
    listsHaveHoles_ = true;
    ForgetFreed(&object);
    objects_[object.worldIndex_].reset();
}

void World::DestroyComponentNow(Component& component) {
    Deactivate(component);
    if (component.awoken_) {
        component.awoken_ = false;
        Guarded(component, "OnDestroy", [&component] { component.OnDestroy(); });
    }
    routines_.StopAll(component);
    Unlist(component);
    ForgetFreed(&component);
    // Taken before the erase below, which frees the component and with it the way to its object.
    SceneObject& object = *component.object_;
    std::erase_if(object.components_,
                  [&component](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    // Rebuilt from the remaining components, since another one may share a bit with the one that
    // went.
    object.componentCalls_ = 0;
    for (const auto& c : object.components_)
        object.componentCalls_ |= c->calls_;
}

// Closes the holes in place and keeps the order: [A, null, B] becomes [A, B] and B's index goes
// from 2 to 1. Stored indices are rewritten along the way, as CallsChanged, Unlist and FreeObject
// depend on them.
void World::CompactLists() {
    std::size_t out = 0;
    for (Component* c : components_) {
        if (c == nullptr) continue;
        c->updateIndex_ = static_cast<std::uint32_t>(out);
        components_[out++] = c;
    }
    components_.resize(out);
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        CallList& list = phases_[phase];
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.components.size(); ++i) {
            Component* c = list.components[i];
            if (c == nullptr) continue;
            c->phaseIndex_[phase] = static_cast<std::uint32_t>(kept);
            // The held byte moves with its component; the two arrays must stay parallel.
            list.held[kept] = list.held[i];
            list.components[kept++] = c;
        }
        list.components.resize(kept);
        list.held.resize(kept);
    }
    std::size_t o = 0;
    for (auto& object : objects_) {
        if (!object) continue;
        object->worldIndex_ = o;
        // Ahead of the first hole this moves a slot onto itself, which leaves a unique_ptr
        // unchanged.
        objects_[o++] = std::move(object);
    }
    objects_.resize(o);
    listsHaveHoles_ = false;
}

void World::UnloadScene() {
    for (Ref<SceneObject>& root : RootRefs())
        if (root && !root->persistent_) DestroyNow(*root);
    Sweep();
    // Raised last, so objects made by the final calls of the old scene still carry its number.
    ++sceneId_;
}

// Unlike UnloadScene, takes persistent roots too and then stops the routines that are left.
void World::DestroyEverything() {
    for (Ref<SceneObject>& root : RootRefs())
        if (root) DestroyNow(*root);
    Sweep();
    routines_.StopEverything();
}

}  // namespace engine

namespace engine {

// These free functions find the world through the object, so callers need not hold one; null is
// ignored.
void Destroy(SceneObject* object) {
    if (object != nullptr) object->GetWorld().Destroy(object);
}

void Destroy(Component* component) {
    if (component != nullptr) component->GetObject().GetWorld().Destroy(component);
}

void DontDestroyOnLoad(SceneObject* object) {
    if (object != nullptr) object->GetWorld().DontDestroyOnLoad(object);
}

}  // namespace engine
