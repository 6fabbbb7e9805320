#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A node of the scene: name, active flag, layer (0-31), tag, a transform and components.
// Objects are made and destroyed by the World; destruction is deferred to the end of the frame.
class SceneObject : public Object {
  public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    // A new object in the current world, under `parent` when given.
    static SceneObject* Create(std::string name, Transform* parent = nullptr);

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    World& GetWorld() const { return world_; }

    int GetLayer() const { return layer_; }
    void SetLayer(int layer);
    // How many times any object's layer has changed: systems that keep layers know when to read
    // them again.
    static std::uint64_t LayerChanges();
    void SetLayerRecursively(int layer);
    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    bool IsPendingDestroy() const { return pendingDestroy_; }
    bool IsPersistent() const { return persistent_; }
    int GetSceneId() const { return sceneId_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = Component::Create<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Adds a component made elsewhere (by a template loader, say).
    Component* AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        return ComponentCast<T>::First(*this);
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (T* t = ComponentCast<T>::Of(*c); t != nullptr && !c->IsPendingDestroy()) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&found](SceneObject& o) {
            if (found == nullptr) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&out](SceneObject& o) {
            for (T* t : o.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t != nullptr; t = t->GetParent())
            if (T* found = t->GetObject().GetComponent<T>(); found != nullptr) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // The engine calls (ComponentCalls flags) that some component of this object overrides.
    std::uint8_t GetComponentCalls() const { return componentCalls_; }

    Ref<SceneObject> GetRef() { return Ref<SceneObject>(this); }

  private:
    friend class World;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void HierarchyChanged(bool wasActive);
    // Calls `visit` on this object and its descendants until it returns false.
    template <typename F>
    bool VisitSubtree(bool includeInactive, F&& visit) {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (Transform* child : transform_.Children())
            if (!child->GetObject().VisitSubtree(includeInactive, visit)) return false;
        return true;
    }

    // What an activation change reads and writes of each object it goes through (with the
    // transform's parent and children, first in the transform's own line) fills the object's first
    // cache line, after its life: a pooled object that ends its life touches two lines of it, one
    // of which its every move writes.
    World& world_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint8_t componentCalls_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool persistent_ = false;
    int layer_ = 0;
    alignas(64) Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::size_t worldIndex_ = 0;
    int sceneId_ = 0;
};

// Inline: the game asks for its transform in most of its per-frame code.
inline Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

template <typename T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
