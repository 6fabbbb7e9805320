/*
 * Holds a node's own state and tells the World about what reaches beyond it: activation changes
 * and added components. SetActive changes the node's own flag, and HierarchyChanged combines it
 * with the parent's state to decide whether the World must act.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

std::uint64_t& LayerChangeCount() {
    static std::uint64_t count = 0;
    return count;
}

}  // namespace

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), transform_(*this), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    return Runtime::Current().GetWorld().CreateObject(std::move(name), parent);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A scene object's layer must be in the range [0...31], not " + std::to_string(layer));
        return;
    }
    // An unchanged layer is not counted, which spares systems watching the count a needless
    // reread.
    if (layer == layer_) return;
    layer_ = layer;
    ++LayerChangeCount();
}

std::uint64_t SceneObject::LayerChanges() {
    return LayerChangeCount();
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : transform_.Children())
        child->GetObject().SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    HierarchyChanged(was);
}

void SceneObject::HierarchyChanged(bool wasActive) {
    const Transform* parent = transform_.GetParent();
    const bool now = activeSelf_ && (parent == nullptr || parent->GetObject().activeInHierarchy_);
    // Under an inactive parent, switching the own flag leaves the result false both before and
    // after, so the World is not called.
    if (now == wasActive) {
        activeInHierarchy_ = now;
        return;
    }
    world_.ActivationChanged(*this, now);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    // A component added to an object already marked for destruction takes on the mark.
    c.pendingDestroy_ = pendingDestroy_;
    componentCalls_ |= c.calls_;
    components_.push_back(std::move(component));
    // Comes last, when the component is owned and linked to its object.
    world_.ComponentAdded(c);
}

}  // namespace engine
