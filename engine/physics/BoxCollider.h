#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An oriented box: a centre and a full size in the object's local space, turned and scaled with it.
class BoxCollider final : public Collider {
  public:
    const Vector3& GetSize() const { return size_; }
    void SetSize(const Vector3& size);

  protected:
    Shape BuildShape() const override;

  private:
    Vector3 size_{1.0f};
};

}  // namespace engine
