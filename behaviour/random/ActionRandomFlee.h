#pragma once

#include "behaviour/base/NPCActionTask.h"
#include "engine/core/Math.h"

namespace Ruvan {

// A run toward a random point far from the alert point (any random point when not alerted), for at
// most 5 s, ending on arrival or when a foe stands in the way. The body moves straight toward the
// point while only its facing turns around what blocks it.
class ActionRandomFlee final : public NPCActionTask {
  public:
    static constexpr float kMaxTime = 5.0f;
    static constexpr float kArriveDistance = 0.5f;
    // How far ahead a foe makes the way unsafe, beyond both radii.
    static constexpr float kSafeDistance = 3.0f;
    static constexpr float kCheckMargin = 1.0f;

    float unitRadius = 0.0f;
    engine::Vector3 _targetPos{0.0f};
    engine::Vector3 _refVec{0.0f};
    float _timer = 0.0f;

  protected:
    void Start(RNPC& unit) override;
    void Tick(RNPC& unit) override;
};

}  // namespace Ruvan
