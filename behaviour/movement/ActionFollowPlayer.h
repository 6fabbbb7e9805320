#pragma once

#include <string>

#include "behaviour/base/NPCActionTask.h"
#include "engine/core/Math.h"

namespace Ruvan {

// A follower's walk behind its leader (the hero, or the follower ahead of it in the chain): it steps
// aside out of the walking hero's path, and stops within 2 of its leader.
class ActionFollowPlayer final : public NPCActionTask {
  public:
    std::string GetLabel() const override;
    static constexpr float kAvoidRange = 3.0f;
    // In front of the hero: within 60 degrees of its path.
    static constexpr float kAvoidDot = 0.5f;
    static constexpr float kAvoidTime = 0.1f;
    static constexpr float kFollowDistance = 2.0f;
    // Extra speed per unit nearer than kFollowDistance while stepping aside.
    static constexpr float kPushSpeed = 6.0f;
    static constexpr float kSmoothTime = 0.05f;

    // The smoothing velocity of the steering step.
    engine::Vector3 refVec{0.0f};
    // Seconds left of stepping out of the hero's path.
    float _avoidPlayerTimer = 0.0f;

  protected:
    void Start(RNPC& unit) override;
    void Tick(RNPC& unit) override;
};

}  // namespace Ruvan
