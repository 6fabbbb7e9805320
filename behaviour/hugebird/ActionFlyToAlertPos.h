#pragma once

#include "behaviour/hugebird/HugeBurbirdActionTask.h"
#include "engine/core/Math.h"

namespace Ruvan {

// One tick of flight toward the alert point, over everything in the way: the walk clip on the
// first tick, the facing turned toward the point and the bird moving along it at 5 (2.5 frozen).
class ActionFlyToAlertPos final : public HugeBurbirdActionTask {
  public:
    static constexpr float kFlySpeed = 5.0f;
    static constexpr float kTurnTime = 0.1f;

  protected:
    void StartBird(HugeBurbird& bird) override;

  private:
    engine::Vector3 refVec{0.0f};
};

}  // namespace Ruvan
