/*
 * Copies an object with its components and children in two passes. The first walks the original's
 * tree, makes the objects and components and notes which copy belongs to which original. The
 * second copies the registered fields once those maps are complete, so a reference may lead to an
 * object that comes later in the tree. The copy is made in the parent's world, or in the current
 * runtime's when no parent is given.
 */
#include "engine/content/Instantiate.h"

#include <exception>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// Serves a single Copy: map_ and pairs_ are not cleared, so a second call would copy the first
// call's fields again.
class HierarchyCopier {
  public:
    explicit HierarchyCopier(World& world) : world_(world) {}

    SceneObject* Copy(const SceneObject& original, Transform* parent, bool worldPositionStays, bool active) {
        // Lasts until Copy returns, so both passes run inside it.
        World::ConstructionScope scope(world_);
        SceneObject* root = world_.CreateObject(original.GetName(), nullptr);
        const Transform& from = original.GetTransform();
        Transform& to = root->GetTransform();
        // Done before components are added, so that none joins an active root when an inactive
        // copy is wanted.
        if (!active) root->SetActive(false);
        // Without a parent the copy takes the original's world position and rotation but its local
        // scale; worldPositionStays plays no part.
        if (parent == nullptr) {
            to.SetPosition(from.GetPosition());
            to.SetRotation(from.GetRotation());
            to.SetLocalScale(from.GetLocalScale());
        } else if (worldPositionStays) {
            // The world placement is set while the root has no parent, when local and world scale
            // are the same, and the parent is joined afterwards. An original of local scale 3
            // under a parent scaled by 2 gives 6 here.
            to.SetPosition(from.GetPosition());
            to.SetRotation(from.GetRotation());
            to.SetLocalScale(from.GetLossyScale());
            to.SetParent(parent, true);
        } else {
            // The parent comes first, then the local values, so the copy lies to its new parent as
            // the original does to its own.
            to.SetParent(parent, false);
            to.SetLocalPosition(from.GetLocalPosition());
            to.SetLocalRotation(from.GetLocalRotation());
            to.SetLocalScale(from.GetLocalScale());
        }
        CopyObject(original, *root);
        CopyFields();
        return root;
    }

    const FieldCopyContext& Map() const { return map_; }

  private:
    // What the first pass leaves for CopyFields, with the class kept so that it is not looked up
    // again.
    struct Pair {
        const Component* from;
        Component* to;
        const ComponentClass* type;
    };

    // The object's own state, components and children; `copy` exists and is placed already.
    void CopyObject(const SceneObject& original, SceneObject& copy) {
        copy.SetTag(original.GetTag());
        copy.SetLayer(original.GetLayer());
        // Switches off but not on, so a root that Copy has made inactive stays so when the
        // original is active.
        if (!original.ActiveSelf()) copy.SetActive(false);
        map_.objects[&original] = &copy;
        for (const auto& component : original.Components()) {
            if (component->IsPendingDestroy()) continue;
            // typeid on a reference to a polymorphic object gives its actual class, which is the
            // key the registry needs.
            const Component& held = *component;
            const ComponentClass* type = ComponentRegistry::Find(std::type_index(typeid(held)));
            if (type == nullptr || !type->CanCreate()) {
                Log::Warning("Instantiate: " + component->TypeName() + " on \"" + original.GetName() +
                             "\" is not a registered component class; the copy goes without it");
                continue;
            }
            Component* made = copy.AddComponent(type->Create());
            if (!component->IsEnabled()) made->SetEnabled(false);
            // Only components made here get an entry; references to others are kept as they are.
            map_.components[component.get()] = made;
            pairs_.push_back(Pair{component.get(), made, type});
        }
        for (const Transform* child : original.GetTransform().Children()) {
            const SceneObject& from = child->GetObject();
            // A child about to be destroyed is left out together with everything below it.
            if (from.IsPendingDestroy()) continue;
            SceneObject* made = world_.CreateObject(from.GetName(), &copy.GetTransform());
            made->GetTransform().SetLocalPosition(child->GetLocalPosition());
            made->GetTransform().SetLocalRotation(child->GetLocalRotation());
            made->GetTransform().SetLocalScale(child->GetLocalScale());
            CopyObject(from, *made);
        }
    }

    // Goes in the order of the first pass, with the bases' fields before a class's own. An
    // exception costs only the field that threw it: it is logged, and the remaining fields are
    // still copied.
    void CopyFields() {
        for (const Pair& p : pairs_) {
            for (const ComponentField* field : p.type->Fields()) {
                try {
                    field->Copy(*p.from, *p.to, map_);
                } catch (const std::exception& e) {
                    Log::Error("Instantiate: copying " + p.type->Name() + "." + field->Name() +
                               " threw: " + e.what());
                }
            }
        }
    }

    World& world_;
    FieldCopyContext map_;
    std::vector<Pair> pairs_;
};

World& TargetWorld(Transform* parent) {
    return parent != nullptr ? parent->GetObject().GetWorld() : Runtime::Current().GetWorld();
}

}  // namespace

SceneObject* Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    return HierarchyCopier(TargetWorld(parent)).Copy(original, parent, worldPositionStays, true);
}

SceneObject* InstantiateInactive(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    return HierarchyCopier(TargetWorld(parent)).Copy(original, parent, worldPositionStays, false);
}

namespace detail {

// Copies the whole object that holds the component, then finds the component's counterpart in the
// map. The result is null when the component was left out, being unregistered, not creatable or
// about to be destroyed; the copied object exists in the world even then.
Component* InstantiateComponent(const Component& original, Transform* parent, bool worldPositionStays,
                                bool active) {
    HierarchyCopier copier(TargetWorld(parent));
    copier.Copy(original.GetObject(), parent, worldPositionStays, active);
    const auto& copies = copier.Map().components;
    const auto it = copies.find(&original);
    return it == copies.end() ? nullptr : it->second;
}

}  // namespace detail
}  // namespace engine
