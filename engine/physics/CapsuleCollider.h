#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule: a cylinder with hemispherical ends along one local axis (0 x, 1 y, 2 z). Its height
// counts the ends and is never less than twice the radius.
class CapsuleCollider final : public Collider {
  public:
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);
    float GetHeight() const { return height_; }
    void SetHeight(float height);
    int GetDirection() const { return direction_; }
    void SetDirection(int axis);

  protected:
    Shape BuildShape() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
