#pragma once

#include <cstdint>
#include <memory>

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
    int proxy_ = -1;
    int contactPairs_ = 0;  // pairs the contact tracker holds with this collider
};

}  // namespace engine
