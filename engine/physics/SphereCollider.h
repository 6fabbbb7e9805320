#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball: a centre and a radius, grown by the largest of the object's scale factors.
class SphereCollider final : public Collider {
  public:
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    Shape BuildShape() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
