#pragma once

#include "engine/core/Component.h"

namespace Ruvan {

// A small physics prop that a map or template may hold: it jumps and spins when it first runs and
// vanishes in smoke three seconds later (back to the pool, or out of sight when a map holds it).
class MovingObstacle : public engine::Component {
  public:
    static constexpr const char* kSmokeEffect = "SmallSmoke";

    void Start() override;
    void Update() override;

    // The game time at which it first ran.
    float _lifeTimer = 0.0f;
};

}  // namespace Ruvan
