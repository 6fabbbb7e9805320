#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Shape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A solid (or, as a trigger, a volume that only reports what enters it) on a scene object. It
// takes part in the physics while it is enabled and its object is active; its layer is its
// object's layer. It belongs to the rigid body on its object or the nearest parent that has one,
// and is static when there is none.
class Collider : public Component {
  public:
    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;

    // The centre in the object's local space.
    const Vector3& GetCenter() const { return center_; }
    void SetCenter(const Vector3& center);
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const PhysicMaterial& GetMaterial() const { return material_; }
    void SetMaterial(const PhysicMaterial& material);
    int GetLayer() const;

    // The world-space box around the collider as its transform places it now.
    Aabb GetBounds() const;
    // The point of the collider nearest to `point` (the point itself when it lies inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    // The solid in world space as its transform places it now.
    Shape GetWorldShape() const { return BuildShape(); }
    Rigidbody* GetAttachedRigidbody() const { return body_; }

    // The component that stands for what this collider is part of (the thing a query that finds
    // the collider is after), set once by that component, so code holding the collider reaches it
    // without a search up the hierarchy. Null when unset or once the owner is destroyed. Asking
    // for the class the owner was set as is a comparison; another class is a dynamic cast.
    template <typename T>
    void SetOwner(T* owner) {
        static_assert(std::is_base_of_v<Component, T>);
        owner_ = owner;
        ownerType_ = owner != nullptr ? &typeid(T) : nullptr;
    }
    template <typename T = Component>
    T* GetOwner() const {
        Component* owner = owner_.Get();
        if constexpr (std::is_same_v<T, Component>) {
            return owner;
        } else {
            if (owner == nullptr) return nullptr;
            if (*ownerType_ == typeid(T)) return static_cast<T*>(owner);
            return dynamic_cast<T*>(owner);
        }
    }

  protected:
    virtual Shape BuildShape() const = 0;
    // A size or placement field changed: the physics reads the collider again.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    friend class Simulation;
    friend class ContactTracker;

    Vector3 center_{0.0f};
    PhysicMaterial material_;
    bool isTrigger_ = false;
    std::weak_ptr<PhysicsWorld> world_;
    Rigidbody* body_ = nullptr;  // kept up to date by the world while registered
    Ref<Component> owner_;
    const std::type_info* ownerType_ = nullptr;
    int proxy_ = -1;
    int contactPairs_ = 0;  // pairs the contact tracker holds with this collider
    // The contact calls this collider's object and its body's object take, as a dispatch of
    // contact events read them, and which dispatch that was (ContactTracker::Dispatch).
    std::uint64_t contactCallsRead_ = 0;
    std::uint8_t contactCalls_ = 0;
};

}  // namespace engine
